// Where a state dump lists what is on screen: the services' cards sit on the stage above the game
// and are listed with its objects; the window layer (splash, pause buttons) is listed apart.
#include "engine/core/Engine.h"
#include "engine/debug/TreeDump.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/null/NullRenderBackend.h"
#include "game/model/ModelLocator.h"
#include "game/view/Game.h"
#include "game/view/MainSession.h"
#include "platform/AdNetwork.h"
#include "platform/Services.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST(DumpLayers, AnInterstitialAndItsCloseButtonAreStageObjectsNotWindowOnes) {
    support::TempDir dir;
    engine::Engine engine(std::make_shared<engine::NullRenderBackend>(540, 960),
                          std::make_shared<engine::NullAudioBackend>(false));
    MainSession::Options options;
    options.installDir = OSTREVANE_INSTALL_DIR;
    options.saveDir = dir.path();
    options.seed = 3;
    engine.setRoot(MainSession::start(engine, options));
    for (int i = 0; i < 600 && Game::state != ModelLocator::APP_STATE_MAIN_MENU; ++i)
        engine.advanceFrame();
    ASSERT_EQ(Game::state, ModelLocator::APP_STATE_MAIN_MENU);

    auto& ads = MainSession::current()->services().ads();
    for (int i = 0; i < 60 && !ads.isInterstitialReady(); ++i)
        engine.advanceFrame();
    ASSERT_TRUE(ads.showInterstitial());
    const int closable = static_cast<int>(platform::AdNetwork::kInterstitialClosableAfter * 60) + 10;
    for (int i = 0; i < closable; ++i)
        engine.advanceFrame();

    const nlohmann::json dump = engine::TreeDump::dump(engine.stage(), engine.frameCount());
    ASSERT_TRUE(dump.contains("window")) << "the session lists its window layer";
    for (const char* name : {"adCard", "adCloseButton"}) {
        EXPECT_TRUE(support::object(dump["objects"], name)) << name << " under \"objects\"";
        EXPECT_FALSE(support::object(dump["window"], name)) << name << " under \"window\"";
    }
    // The card lies under the services' overlay, the top child of the stage.
    std::vector<std::string> names;
    for (const auto& o : dump["objects"])
        names.push_back(o.value("name", ""));
    const auto overlay = std::find(names.begin(), names.end(), "serviceOverlay");
    ASSERT_NE(overlay, names.end());
    EXPECT_NE(std::find(overlay, names.end(), "adCard"), names.end()) << "the card follows its overlay";
    MainSession::stop();
}
