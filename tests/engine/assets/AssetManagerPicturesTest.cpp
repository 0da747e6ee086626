// How an atlas page's picture comes onto its texture: a load reports only once every page it
// queued has its pixels, whether frames are stepped (the step waits) or timed (no frame waits);
// a damaged picture is the load's error, named, every time, and none of its textures exists.
#include "engine/assets/AssetManagerFixture.h"

#include "engine/assets/PixelImage.h"
#include "engine/render/Texture.h"
#include "support/AllocationCount.h"
#include "support/DecoderGate.h"
#include "support/PictureDamage.h"

#include <chrono>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using engine::AssetManager;
using Pictures = engine::AssetManager::Pictures;

namespace {

const char* nameOf(Pictures p) {
    return p == Pictures::WaitInStep ? "stepped frames" : "timed frames";
}

class AssetManagerPicturesTest : public AssetManagerTest {
protected:
    /// What the load had when it reported: the ratio, whether each page's first texture was
    /// there, whether every texture there had its pixels, and the uploads made by then.
    struct Report {
        double ratio;
        bool ship, pilot, allPixels;
        std::size_t uploads;
        bool operator==(const Report&) const = default;
        friend void PrintTo(const Report& r, std::ostream* os) {
            *os << "{ratio " << r.ratio << (r.ship ? ", ship" : "") << (r.pilot ? ", pilot" : "")
                << (r.allPixels ? ", all with pixels" : ", some without pixels") << ", " << r.uploads
                << " uploads}";
        }
    };
    /// Loads the two test pages with `policy`, noting every report.
    std::unique_ptr<AssetManager> start(Pictures policy, std::vector<Report>& reports) {
        auto am = std::make_unique<AssetManager>(render, audio, 1.f, dir.root, tasks);
        am->setPictures(policy);
        am->enqueue("textures-test/1x");
        am->loadQueue([this, self = am.get(), &reports](double r) {
            bool allPixels = true;
            for (const std::string& name : self->textureNames())
                allPixels = allPixels && self->getTexture(name)->backendId() != 0; // uploaded
            reports.push_back({r, self->hasTexture("ship"), self->hasTexture("pilot/pilot-stand-left"),
                               allPixels, render->sizes.size()});
        });
        return am;
    }
    /// Page `page` of `folder`: a `side` x `side` picture holding one texture, `name`.
    void writeSquarePage(const std::string& folder, int page, int side, const std::string& name) {
        const std::string base = folder + "/atlas-" + std::to_string(page);
        dir.writePng(base + ".png", side, side);
        dir.writeText(base + ".xml", "<TextureAtlas imagePath=\"atlas-" + std::to_string(page) +
                                         ".png\"><SubTexture name=\"" + name +
                                         "\" x=\"0\" y=\"0\" width=\"8\" height=\"8\"/></TextureAtlas>");
    }
    /// Runs frames, a millisecond apart, while `am` loads; false after 20 s.
    bool runWhileLoading(AssetManager& am) {
        for (int i = 0; i < 20000 && am.isLoading(); ++i) {
            tasks.run();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return !am.isLoading();
    }
};

// Stepped frames: the step waits for a picture that takes long to decode, and its one frame ends
// with the pixels on the texture, the same frames as a fast machine takes.
TEST_F(AssetManagerPicturesTest, SteppedFramesWaitInTheStepSoTheLoadTakesItsFramesOnAnyMachine) {
    engine::PixelImage noise;
    noise.width = noise.height = 2048;
    noise.rgba.resize(std::size_t(2048) * 2048 * 4);
    std::uint32_t seed = 12345;
    for (auto& b : noise.rgba) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(seed >> 24);
    }
    dir.writeText("textures-slow/1x/atlas-0.xml",
                  R"(<TextureAtlas imagePath="atlas-0.png"><SubTexture name="big" x="0" y="0" width="2048" )"
                  R"(height="1024"/></TextureAtlas>)");
    noise.savePng(dir.root / "textures-slow/1x/atlas-0.png");
    auto am = make();
    am.setPictures(Pictures::WaitInStep);
    am.enqueue("textures-slow/1x");
    std::vector<double> progress;
    am.loadQueue([&](double r) { progress.push_back(r); });
    tasks.run();
    ASSERT_EQ(progress, std::vector<double>{1.0});
    ASSERT_TRUE(am.hasTexture("big"));
    EXPECT_NE(am.getTexture("big")->backendId(), 0u) << "its page is uploaded";
    EXPECT_EQ(render->sizes.size(), 1u);
}

// Timed frames: while the pictures are held on their threads every frame returns at once and
// nothing is reported or handed out; then one upload a frame, and each report comes with the
// pages it counts on their textures.
TEST_F(AssetManagerPicturesTest, TimedFramesNeverWaitAndTheLoadReportsWithItsPagesOnTheirTextures) {
    ASSERT_TRUE(support::DecoderGate::waitDecodersEnded());
    support::DecoderGate gate;
    gate.openLater(std::chrono::seconds(10));
    std::vector<Report> reports;
    const auto am = start(Pictures::WaitOverFrames, reports);
    ASSERT_TRUE(gate.waitHeld(2)) << "both pages decode side by side";
    // A waiting load posts its step again each frame: in play too (a picture asked for by the
    // level), so past its first frames (the task lists' room) it must not allocate.
    tasks.run();
    tasks.run();
    const std::size_t before = support::allocationCount(), heapBefore = support::heapCallCount();
    for (int i = 0; i < 8; ++i)
        tasks.run();
    EXPECT_EQ(support::allocationCount() - before, 0u) << "a frame waiting for a picture allocated";
    EXPECT_EQ(support::heapCallCount() - heapBefore, 0u) << "a frame waiting for a picture called the heap";
    EXPECT_FALSE(gate.openedLate()) << "a frame waited for a decoding";
    EXPECT_TRUE(reports.empty()) << "a load reported before its pictures were there";
    EXPECT_FALSE(am->hasTexture("ship")) << "a texture was handed out without its pixels";
    EXPECT_TRUE(render->sizes.empty());
    EXPECT_TRUE(am->isLoading());
    gate.open();
    ASSERT_TRUE(support::DecoderGate::waitDecodersEnded());
    // Both pictures are there: one upload a frame, in the load's order.
    tasks.run();
    EXPECT_EQ(reports, (std::vector<Report>{{0.5, true, false, true, 1}}));
    tasks.run();
    EXPECT_EQ(reports, (std::vector<Report>{{0.5, true, false, true, 1}, {1.0, true, true, true, 2}}));
    EXPECT_FALSE(am->isLoading());
}

// Whatever the machine's speed, every report of either kind of frames has its pages on their
// textures and nothing of a later page: the rule does not depend on a decoding's timing.
TEST_F(AssetManagerPicturesTest, EveryReportHasItsPagesOnTheirTexturesWhateverTheTiming) {
    for (const Pictures policy : {Pictures::WaitInStep, Pictures::WaitOverFrames}) {
        for (int run = 0; run < 20; ++run) {
            SCOPED_TRACE(std::string(nameOf(policy)) + ", run " + std::to_string(run));
            render->sizes.clear();
            std::vector<Report> reports;
            const auto am = start(policy, reports);
            ASSERT_TRUE(runWhileLoading(*am));
            ASSERT_EQ(reports.size(), 2u);
            EXPECT_EQ(reports[0], (Report{0.5, true, false, true, 1}));
            EXPECT_EQ(reports[1], (Report{1.0, true, true, true, 2}));
        }
    }
}

// Each page's picture is decoded once, however many pages the load has and however its steps
// take them.
TEST_F(AssetManagerPicturesTest, EveryPageIsDecodedOnceAndOnlyOnce) {
    dir.writeAtlas("textures-test/1x", 2, R"(<SubTexture name="third" x="0" y="0" width="8" height="8"/>)");
    for (const Pictures policy : {Pictures::WaitInStep, Pictures::WaitOverFrames}) {
        SCOPED_TRACE(nameOf(policy));
        ASSERT_TRUE(support::DecoderGate::waitDecodersEnded());
        support::DecoderGate gate;
        gate.open(); // counting, not holding
        auto am = make();
        am.setPictures(policy);
        am.enqueue("textures-test/1x");
        am.enqueue("audio");
        am.loadQueue({});
        ASSERT_TRUE(runWhileLoading(am));
        ASSERT_TRUE(support::DecoderGate::waitDecodersEnded());
        EXPECT_EQ(gate.held(), 3) << "decodings started for a load of three pages";
        EXPECT_TRUE(am.hasTexture("third"));
    }
}

// Timed frames: a big page's upload is the frame's one piece of heavy work, so another manager's
// big page waits for the next frame; a small page (an avatar's) takes no turn and waits for none.
TEST_F(AssetManagerPicturesTest, TimedFramesUploadOneBigPictureAFrameAcrossManagers) {
    struct Case {
        const char* what;
        int side;                         ///< pixels of each square page
        std::vector<std::size_t> uploads; ///< textures alive after each frame
    };
    for (const Case& c : {Case{"big pages", 300, {1, 2, 3, 4}}, Case{"small pages", 64, {2, 4}}}) {
        SCOPED_TRACE(c.what);
        const std::string folder = "textures-" + std::to_string(c.side) + "/1x";
        for (int page = 0; page < 2; ++page)
            writeSquarePage(folder, page, c.side, "p" + std::to_string(page));
        ASSERT_TRUE(support::DecoderGate::waitDecodersEnded());
        auto first = make();
        auto second = make();
        int done = 0;
        for (AssetManager* am : {&first, &second}) {
            am->setPictures(Pictures::WaitOverFrames);
            am->enqueue(folder);
            am->loadQueue([&](double r) { done += r == 1.0; });
        }
        ASSERT_TRUE(support::DecoderGate::waitDecodersEnded());
        for (std::size_t frame = 0; frame < c.uploads.size(); ++frame) {
            tasks.run();
            EXPECT_EQ(render->sizes.size(), c.uploads[frame]) << "after frame " << frame + 1;
        }
        EXPECT_EQ(done, 2);
    }
}

TEST_F(AssetManagerPicturesTest, LettingGoWhileADecoderIsAtWorkWaitsForNothingAndUploadsNothing) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "manager destroyed" : "manager purged");
        ASSERT_TRUE(support::DecoderGate::waitDecodersEnded());
        support::DecoderGate gate;
        gate.openLater(std::chrono::seconds(10));
        auto am = std::make_unique<AssetManager>(render, audio, 1.f, dir.root, tasks);
        am->setPictures(Pictures::WaitOverFrames);
        am->enqueue("textures-test/1x");
        int calls = 0;
        am->loadQueue([&](double) { ++calls; }, [&](const std::string&) { ++calls; });
        tasks.run();
        ASSERT_TRUE(gate.waitHeld(2));
        if (destroy)
            am.reset();
        else
            am->purge();
        EXPECT_FALSE(gate.openedLate()) << "letting go waited for the decoders";
        gate.open();
        ASSERT_TRUE(support::DecoderGate::waitDecodersEnded());
        runFrames();
        EXPECT_TRUE(render->sizes.empty()) << "a picture decoded for a purged load was uploaded";
        EXPECT_EQ(calls, 0);
        if (am) {
            EXPECT_FALSE(am->hasTexture("ship"));
        }
    }
}

// A damaged second page, each way a picture can be damaged, both kinds of frames, reported or
// thrown: the file is named on every run, the load never completes, and no texture of the page
// exists. Runs repeat because the decoding's timing must not matter.
TEST_F(AssetManagerPicturesTest, ADamagedPictureIsNamedEveryRunBeforeAnyOfItsTexturesExists) {
    for (const support::PictureDamage& damage : support::pictureDamages()) {
        dir.writeAtlas("textures-test/1x", 1,
                       R"(<SubTexture name="pilot/pilot-stand-left" x="0" y="0" width="32" height="64"/>)");
        damage.apply(dir.root / "textures-test/1x/atlas-1.png");
        for (const Pictures policy : {Pictures::WaitInStep, Pictures::WaitOverFrames}) {
            for (const bool withReport : {true, false}) {
                for (int run = 0; run < 5; ++run) {
                    SCOPED_TRACE(std::string(damage.what) + ", " + nameOf(policy) +
                                 (withReport ? ", reported" : ", thrown") + ", run " + std::to_string(run));
                    render->sizes.clear();
                    auto am = make();
                    am.setPictures(policy);
                    am.enqueue("textures-test/1x");
                    std::vector<double> progress;
                    std::vector<std::string> errors;
                    auto onProgress = [&](double r) { progress.push_back(r); };
                    if (withReport)
                        am.loadQueue(onProgress, [&](const std::string& what) { errors.push_back(what); });
                    else
                        am.loadQueue(onProgress);
                    for (int i = 0; i < 20000 && am.isLoading(); ++i) {
                        try {
                            tasks.run();
                        } catch (const std::runtime_error& e) {
                            errors.push_back(e.what());
                        }
                        std::this_thread::sleep_for(std::chrono::microseconds(200));
                    }
                    ASSERT_FALSE(am.isLoading());
                    ASSERT_EQ(errors.size(), 1u);
                    EXPECT_NE(errors[0].find("textures-test/1x/atlas-1.png"), std::string::npos) << errors[0];
                    EXPECT_EQ(progress, std::vector<double>{0.5}) << "a damaged load reported completion";
                    EXPECT_FALSE(am.hasTexture("pilot/pilot-stand-left"));
                    EXPECT_EQ(render->sizes.size(), 1u) << "the damaged page was uploaded";
                }
            }
        }
    }
}

// Timed frames: a damaged picture is its step's error even in a frame whose one upload another
// manager has taken.
TEST_F(AssetManagerPicturesTest, ADamagedPictureIsItsStepsErrorEvenInAFrameWithoutAnUpload) {
    ASSERT_TRUE(support::DecoderGate::waitDecodersEnded());
    writeSquarePage("textures-big/1x", 0, 300, "big");
    writeSquarePage("textures-cut/1x", 0, 300, "cut");
    const auto png = dir.root / "textures-cut/1x/atlas-0.png";
    std::filesystem::resize_file(png, std::filesystem::file_size(png) / 2);
    auto good = make();
    auto cut = make();
    std::vector<std::string> failures;
    for (AssetManager* am : {&good, &cut}) {
        am->setPictures(Pictures::WaitOverFrames);
        am->enqueue(am == &good ? "textures-big/1x" : "textures-cut/1x");
        am->loadQueue({}, [&](const std::string& what) { failures.push_back(what); });
    }
    ASSERT_TRUE(support::DecoderGate::waitDecodersEnded());
    tasks.run(); // the good manager's big page takes the frame's upload
    EXPECT_EQ(render->sizes.size(), 1u);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("textures-cut/1x/atlas-0.png"), std::string::npos) << failures[0];
    EXPECT_FALSE(cut.isLoading());
    EXPECT_FALSE(cut.hasTexture("cut"));
}

} // namespace
