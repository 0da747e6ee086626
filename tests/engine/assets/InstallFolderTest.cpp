// Loads the generated install folder through the asset manager: every atlas of every texture
// folder parses, its pages decode and its regions fit, and every sound decodes.
#include "engine/assets/AssetManager.h"
#include "engine/core/FrameTasks.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/render/Texture.h"

#include "engine/assets/AssetFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

const fs::path kInstall = OSTREVANE_INSTALL_DIR;

// Each folder and scale gets its own backend, task list and manager, so pages and names of one
// load cannot hide a gap in another.
TEST(InstallFolderTest, EveryTextureFolderLoadsAtBothScales) {
    if (!fs::is_directory(kInstall / "textures-global"))
        GTEST_SKIP() << "no generated install folder";
    int folders = 0;
    for (const auto& entry : fs::directory_iterator(kInstall)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() || !name.starts_with("textures-"))
            continue;
        for (int scale : {1, 2}) {
            const std::string folder = name + "/" + std::to_string(scale) + "x";
            auto render = std::make_shared<enginetest::CountingRenderBackend>();
            engine::FrameTasks tasks;
            engine::AssetManager am(render, std::make_shared<engine::NullAudioBackend>(), float(scale),
                                    kInstall, tasks);
            am.enqueue(folder);
            double last = 0.0;
            am.loadQueue([&](double r) { last = r; });
            // The limit of 100 frames keeps a load that never finishes from hanging the test; it
            // then fails below, because last is not 1.0.
            for (int i = 0; i < 100 && !tasks.empty(); ++i)
                ASSERT_NO_THROW(tasks.run()) << folder;
            EXPECT_EQ(last, 1.0) << folder;
            EXPECT_FALSE(am.textureNames().empty()) << folder;
            ++folders;
        }
    }
    // The skip above guarantees that textures-global exists, and it alone counts twice, once for
    // each scale. A smaller number means that the loop matched nothing.
    EXPECT_GE(folders, 2);
}

TEST(InstallFolderTest, TheSameNamesAtBothScalesWithHalfThePixels) {
    if (!fs::is_directory(kInstall / "textures-global"))
        GTEST_SKIP() << "no generated install folder";
    // The task list is passed in because the manager registers its work there and must not outlive
    // it. The list is drained before the return, so the caller gets a fully loaded manager.
    auto load = [](float scale, engine::FrameTasks& tasks,
                   const std::shared_ptr<engine::RenderBackend>& render) {
        auto am = std::make_unique<engine::AssetManager>(render, std::make_shared<engine::NullAudioBackend>(),
                                                         scale, kInstall, tasks);
        am->enqueue("textures-global/" + std::to_string(int(scale)) + "x");
        am->loadQueue({});
        while (!tasks.empty())
            tasks.run();
        return am;
    };
    engine::FrameTasks tasks;
    auto render = std::make_shared<enginetest::CountingRenderBackend>();
    auto one = load(1.f, tasks, render);
    auto two = load(2.f, tasks, render);
    // The loop below asks the second manager for names taken from the first, so a difference has
    // to stop the test here.
    ASSERT_EQ(one->textureNames(), two->textureNames());
    // A picture 31 pixels wide at 2x measures 15.5 points, while its 1x version can only be 15 or
    // 16 pixels, so the two may differ by half a point without being wrong.
    for (const std::string& n : one->textureNames()) {
        // Sizes in points agree within a pixel of rounding.
        EXPECT_NEAR(one->getTexture(n)->width(), two->getTexture(n)->width(), 1.0f) << n;
        EXPECT_NEAR(one->getTexture(n)->height(), two->getTexture(n)->height(), 1.0f) << n;
    }
}

TEST(InstallFolderTest, EverySoundDecodes) {
    if (!fs::is_directory(kInstall / "audio"))
        GTEST_SKIP() << "no generated install folder";
    int sounds = 0;
    for (const auto& entry : fs::directory_iterator(kInstall / "audio")) {
        if (entry.path().extension() != ".wav")
            continue;
        // wavLengthMs gives 0.0 for a header it cannot read, so any positive length means that the
        // file was understood.
        EXPECT_GT(engine::NullAudioBackend::wavLengthMs(entry.path()), 0.0) << entry.path().filename();
        ++sounds;
    }
    // Without this an empty folder would pass.
    EXPECT_GT(sounds, 0);
}

} // namespace
