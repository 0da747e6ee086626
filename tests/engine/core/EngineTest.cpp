/*
 * Drives an engine frame by frame with a counting render backend and a null audio backend, so each
 * test controls when time, touches and system events are handed on. The fixture puts one touchable
 * quad and one time recorder under the engine; tests queue input, call start or stop, then
 * advanceFrame, and check what arrived. Queued input is delivered by the next advanceFrame, and
 * starting or stopping decides whether touches and time get through at all. A separate group feeds
 * elapsed times to a frame clock and checks how many whole frames it hands out.
 */
#include "engine/core/Engine.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/events/TouchEvent.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/tweening/TweenEngine.h"

#include "engine/assets/AssetFixture.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::TouchPhase;

namespace {

// Keeps each time step it is given, so a test can check both how many steps were taken and how
// long they were.
struct StepRecorder : engine::Animatable {
    void advanceTime(double s) override { steps.push_back(s); }
    std::vector<double> steps;
};

class EngineTest : public ::testing::Test {
protected:
    // The quad covers (0, 0) to (100, 100), so the touches the tests queue at (10, 10) and (20,
    // 20) land on it. The engine is left stopped: a test that needs time or touches must call
    // start itself.
    EngineTest()
        : render(std::make_shared<enginetest::CountingRenderBackend>()),
          engine(render, std::make_shared<engine::NullAudioBackend>()) {
        root = std::make_shared<engine::Sprite>();
        engine.setRoot(root);
        quad = std::make_shared<engine::Quad>(100.f, 100.f, 0xFF0000);
        root->addChild(quad);
        quad->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event&) { ++touches; });
        engine.juggler().add(recorder);
    }
    // Must stay declared before the engine, since members are built in declaration order and the
    // engine is constructed from it.
    std::shared_ptr<enginetest::CountingRenderBackend> render;
    Engine engine;
    std::shared_ptr<engine::Sprite> root;
    std::shared_ptr<engine::Quad> quad;
    std::shared_ptr<StepRecorder> recorder = std::make_shared<StepRecorder>();
    int touches = 0;
};

// Frames advanced: 1 started, 120 stopped and 1 started again. The frame count takes in all 122,
// but the recorder gets only 2 steps, each of normal length, so the pause does not come back as
// one long step.
TEST_F(EngineTest, StoppedTimeIsNeverHandedOnAndTasksStillRun) {
    engine.start();
    engine.advanceFrame();
    engine.stop();
    int tasks = 0;
    for (int i = 0; i < 120; ++i) {
        engine.frameTasks().post([&] { ++tasks; });
        engine.advanceFrame();
    }
    EXPECT_EQ(tasks, 120) << "asset loads and service events go on while stopped";
    engine.start();
    engine.advanceFrame();
    ASSERT_EQ(recorder->steps.size(), 2u);
    for (double s : recorder->steps)
        EXPECT_DOUBLE_EQ(s, Engine::kFrameSeconds);
    EXPECT_EQ(engine.frameCount(), 122u);
}

// The tween lasts 1 second, split into two runs of 30 started frames. The frame before start and
// the 100 stopped frames must add nothing, or the quad would move early or reach x 60 too soon.
TEST_F(EngineTest, TweeningClockRunsAfterTheJugglerOnlyWhileStarted) {
    engine.tweens().throughPoints(quad, 1.0, 0.0, 1.7f, 10.f, {engine::Point(60, 0)});
    engine.advanceFrame();
    EXPECT_FLOAT_EQ(quad->x(), 0.f) << "not started";
    engine.start();
    for (int i = 0; i < 30; ++i)
        engine.advanceFrame();
    EXPECT_GT(quad->x(), 0.f);
    EXPECT_LT(quad->x(), 60.f);
    engine.stop();
    const float frozen = quad->x();
    for (int i = 0; i < 100; ++i)
        engine.advanceFrame();
    EXPECT_FLOAT_EQ(quad->x(), frozen);
    engine.start();
    for (int i = 0; i < 30; ++i)
        engine.advanceFrame();
    EXPECT_FLOAT_EQ(quad->x(), 60.f) << "ends on its last point after exactly its duration of play";
}

TEST_F(EngineTest, TouchesReachTheStageOnlyWhileStarted) {
    engine.queueTouch(0, TouchPhase::Began, 10, 10);
    engine.advanceFrame();
    EXPECT_EQ(touches, 0) << "not started yet: dropped";
    engine.start();
    engine.queueTouch(0, TouchPhase::Began, 10, 10);
    EXPECT_EQ(touches, 0) << "queued, not delivered inside the call";
    engine.advanceFrame();
    EXPECT_EQ(touches, 1);
    // The end of the touch is queued while the engine still runs, but the stop comes before the
    // frame that would deliver it.
    engine.queueTouch(0, TouchPhase::Ended, 10, 10);
    engine.stop();
    engine.advanceFrame();
    engine.start();
    engine.advanceFrame();
    EXPECT_EQ(touches, 1) << "a touch queued before a stop is dropped, not replayed later";
}

TEST_F(EngineTest, ListenerThatStopsTheEngineDropsTheRestOfTheFrame) {
    engine.start();
    // Added after the fixture's counting listener, so the first touch is counted and then stops
    // the engine. The second touch and the juggler's step of the same frame must then both be
    // skipped.
    quad->addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event&) { engine.stop(); });
    engine.queueTouch(0, TouchPhase::Began, 10, 10);
    engine.queueTouch(1, TouchPhase::Began, 20, 20);
    engine.advanceFrame();
    EXPECT_EQ(touches, 1);
    EXPECT_TRUE(recorder->steps.empty());
}

TEST_F(EngineTest, BackKeyAndActivationArriveAlsoWhileStopped) {
    std::vector<std::string> seen;
    // The four listeners write to one log, so it shows the order of delivery across event types
    // and not just that each event came.
    for (const char* type : {Engine::BACK_KEY, Engine::ACTIVATE, Engine::DEACTIVATE, Engine::TILT}) {
        engine.addEventListener(type, [&seen](engine::Event& e) { seen.emplace_back(e.type()); });
    }
    engine.queueDeactivate();
    engine.queueBackKey();
    engine.queueActivate();
    engine.advanceFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "backKey", "activate"}));
    seen.clear();
    engine.start();
    engine.setTilt(-0.5);
    // The tilt event carries its reading as a double; any_cast throws if the payload has another
    // type.
    double reading = 0;
    engine.addEventListener(Engine::TILT,
                            [&](engine::Event& e) { reading = std::any_cast<double>(e.data()); });
    engine.advanceFrame();
    EXPECT_EQ(seen, std::vector<std::string>{"tilt"});
    EXPECT_DOUBLE_EQ(reading, -0.5);
}

TEST_F(EngineTest, SuspendedRenderingDrawsNothingUntilStart) {
    EXPECT_TRUE(engine.render());
    // The backend adds up draws over frames, so the count after one frame is the unit for the
    // check below: two drawn frames give twice as many, and the suspended one adds none.
    const auto drawn = render->draws.size();
    EXPECT_GT(drawn, 0u);
    engine.stop(false);
    EXPECT_TRUE(engine.render()) << "the frozen frame keeps being drawn";
    engine.stop(true);
    EXPECT_FALSE(engine.render());
    EXPECT_EQ(render->draws.size(), 2 * drawn);
    engine.start();
    EXPECT_TRUE(engine.render());
}

TEST_F(EngineTest, RootAndCurrent) {
    EXPECT_EQ(Engine::current(), &engine);
    EXPECT_EQ(root->parent(), &engine.stage());
    auto other = std::make_shared<engine::Sprite>();
    // Replacing the root must detach the old one; otherwise the stage would hold two children.
    engine.setRoot(other);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(engine.stage().numChildren(), 1);
    EXPECT_FLOAT_EQ(engine.stage().stageWidth(), 540.f);
}

} // namespace

namespace {

TEST(FrameClockTest, CatchesUpAtMostFourFramesAndDropsTheRest) {
    struct Case {
        std::vector<double> elapsed;
        std::vector<int> frames;
    };
    const double f = 1.0 / 60.0;
    // Unused fractions carry over: 2.5 frames give 2, and the half left plus another half give 1.
    // The cap drops whole frames only, so 4.5 frames give 4 and the half still counts.
    const Case cases[] = {
        {{f, f, f}, {1, 1, 1}},       {{f * 0.5, f * 0.5, f * 0.25}, {0, 1, 0}},
        {{f * 2.5, f * 0.5}, {2, 1}}, {{5.0, f}, {4, 1}},  // a 5 s hitch: four frames, then back to normal
        {{f * 4.5, f * 0.5}, {4, 1}}, {{-1.0, f}, {0, 1}}, // a clock going backwards hands on nothing
    };
    for (const Case& c : cases) {
        // A new clock for each case, so no fraction left by one case leaks into the next.
        engine::FrameClock clock;
        std::vector<int> got;
        for (double e : c.elapsed)
            got.push_back(clock.frames(e));
        EXPECT_EQ(got, c.frames);
    }
}

} // namespace
