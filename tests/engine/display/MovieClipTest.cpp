// Frame animations: timing at 1/60 s steps, loop and one-shot passes, rewind, listeners.
#include "engine/display/MovieClip.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Widths run 10, 11, 12 and so on, so a clip's width tells which frame set it: list[2] below is 12
// wide.
std::vector<std::shared_ptr<Texture>> frames(int n) {
    std::vector<std::shared_ptr<Texture>> out;
    for (int i = 0; i < n; ++i) {
        // No backend needed: textures here only carry a size.
        out.push_back(Texture::fromPixels(nullptr, 10 + i, 20, nullptr));
    }
    return out;
}

// The listener holds a raw this, and nothing removes it. A Counted therefore has to stay at one
// address for as long as its clip can still report an end.
struct Counted {
    std::shared_ptr<MovieClip> clip;
    int completes = 0;
    explicit Counted(std::shared_ptr<MovieClip> c) : clip(std::move(c)) {
        clip->addEventListener(Event::COMPLETE, [this](Event& e) {
            EXPECT_EQ(e.target(), clip.get());
            ++completes;
        });
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            clip->advanceTime(kFrame);
        }
    }
};

} // namespace

struct ClipCase {
    float fps;
    bool loop;
    int steps; // 1/60 s steps
    int expectedFrame;
    int expectedCompletes;
};

class ClipTiming : public ::testing::TestWithParam<ClipCase> {};

// The expected values follow from steps * fps / 60, the number of frames passed. 45 steps at 12
// fps pass 9 frames, which is two whole passes of four and one more: frame 1, two completes.
TEST_P(ClipTiming, FrameAndCompletesAfterSteps) {
    const ClipCase c = GetParam();
    Counted m(std::make_shared<MovieClip>(frames(4), c.fps));
    m.clip->setLoop(c.loop);
    m.steps(c.steps);
    EXPECT_EQ(m.clip->currentFrame(), c.expectedFrame) << c.fps << " fps, " << c.steps << " steps";
    EXPECT_EQ(m.completes, c.expectedCompletes);
}

// Steps 5 and 20 at 12 fps land right on a frame boundary, where repeated additions of 1/60 need
// not sum to exactly 1/12. The neighbouring cases 4 and 19 pin down the other side.
INSTANTIATE_TEST_SUITE_P(
    Display, ClipTiming,
    ::testing::Values(
        // 12 fps: a frame lasts exactly 5 steps.
        ClipCase{12.f, true, 4, 0, 0}, ClipCase{12.f, true, 5, 1, 0}, ClipCase{12.f, true, 19, 3, 0},
        ClipCase{12.f, true, 20, 0, 1}, ClipCase{12.f, true, 45, 1, 2}, ClipCase{12.f, false, 19, 3, 0},
        ClipCase{12.f, false, 20, 3, 1},
        ClipCase{12.f, false, 200, 3, 1}, // stays on its last frame, reports once
        // 60 fps: one frame a step.
        ClipCase{60.f, true, 3, 3, 0}, ClipCase{60.f, true, 4, 0, 1}, ClipCase{60.f, false, 4, 3, 1},
        // 8 fps: 7.5 steps a frame.
        ClipCase{8.f, false, 7, 0, 0}, ClipCase{8.f, false, 8, 1, 0}, ClipCase{8.f, false, 30, 3, 1}));

TEST(MovieClip, OrderSizeAndErrors) {
    auto list = frames(3);
    std::vector<std::shared_ptr<Texture>> order{list[2], list[0], list[2]}; // kept as given
    MovieClip clip(order, 60.f);
    EXPECT_EQ(clip.texture(), list[2]);
    clip.advanceTime(kFrame);
    EXPECT_EQ(clip.texture(), list[0]);
    // By now the clip shows list[0], which is 10 wide, so 12 can only come from the first entry of
    // the order.
    EXPECT_FLOAT_EQ(clip.width(), 12.f) << "the size is the first frame's";
    EXPECT_THROW(MovieClip({}, 12.f), std::invalid_argument);
    EXPECT_THROW(MovieClip(frames(1), 0.f), std::invalid_argument);
}

TEST(MovieClip, RewindPauseStopAndReplay) {
    Counted m(std::make_shared<MovieClip>(frames(4), 60.f));
    m.clip->setLoop(false);
    m.steps(10);
    EXPECT_TRUE(m.clip->isComplete());
    EXPECT_FALSE(m.clip->isPlaying());
    // The end came on step 4 and the other six steps added nothing. Setting a frame clears the
    // finished state without a call to play(), so four more steps reach the second end.
    m.clip->setCurrentFrame(0); // showing the look again restarts it
    EXPECT_FALSE(m.clip->isComplete());
    m.steps(4);
    EXPECT_EQ(m.completes, 2) << "each play reports its end once";

    m.clip->setCurrentFrame(1);
    m.clip->pause();
    m.steps(10);
    EXPECT_EQ(m.clip->currentFrame(), 1);
    // play() resumes from the frame the pause held, so a single step leads from 1 to 2. stop()
    // differs from pause() in that it also goes back to frame 0.
    m.clip->play();
    m.steps(1);
    EXPECT_EQ(m.clip->currentFrame(), 2);
    m.clip->stop();
    EXPECT_EQ(m.clip->currentFrame(), 0);
    EXPECT_FALSE(m.clip->isPlaying());
    m.clip->setCurrentFrame(99);
    EXPECT_EQ(m.clip->currentFrame(), 3) << "clamped to the last frame";
}

TEST(MovieClip, CompleteListenerMayRewindOrRemoveTheClip) {
    auto parent = std::make_shared<Sprite>();
    auto clip = std::make_shared<MovieClip>(frames(2), 60.f);
    parent->addChild(clip);
    int calls = 0;
    // A looping "born" look acts at the end of its first pass, then leaves the display.
    clip->addEventListener(Event::COMPLETE, [&](Event& e) {
        ++calls;
        static_cast<MovieClip*>(e.target())->removeFromParent(true);
    });
    std::weak_ptr<MovieClip> watch = clip;
    std::shared_ptr<Animatable> heldByScheduler = clip;
    // From here only the parent and heldByScheduler own the clip. The listener drops the parent's
    // share in the middle of advanceTime, so the scheduler's pointer is what keeps the clip alive
    // until the call returns.
    clip.reset();
    // One pass lasts 2/60 s, so ten seconds would hold 300 of them.
    heldByScheduler->advanceTime(10.0); // many passes in one step: stops at the first
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(parent->numChildren(), 0);
    heldByScheduler.reset();
    EXPECT_TRUE(watch.expired());

    Counted m(std::make_shared<MovieClip>(frames(3), 60.f));
    // The end of the pass would wrap to frame 0, but the listener's frame 1 has to win. From there
    // only two steps are needed for the next end, not three.
    m.clip->addEventListener(Event::COMPLETE, [&](Event&) { m.clip->setCurrentFrame(1); });
    m.steps(3);
    EXPECT_EQ(m.clip->currentFrame(), 1) << "a rewind from the listener holds";
    m.steps(2);
    EXPECT_EQ(m.completes, 2);
}

TEST(MovieClip, RateChangeKeepsTheFrame) {
    MovieClip clip(frames(4), 12.f);
    for (int i = 0; i < 10; ++i) {
        clip.advanceTime(kFrame);
    }
    EXPECT_EQ(clip.currentFrame(), 2);
    // Ten steps at 12 fps are 1/6 s, which would be ten frames at the new rate. The position has
    // to be carried over as a frame, not as elapsed seconds, for the next step to show frame 3.
    clip.setFps(60.f);
    EXPECT_EQ(clip.currentFrame(), 2);
    clip.advanceTime(kFrame);
    EXPECT_EQ(clip.currentFrame(), 3);
    EXPECT_DOUBLE_EQ(clip.totalTime(), 4.0 / 60.0);
}
