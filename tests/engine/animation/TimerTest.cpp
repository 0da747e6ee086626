/*
 * Drives timers through a juggler with hand-made time steps and checks when they tick, how often,
 * and what stop, reset and removal do to them. A timer does nothing by itself: it has to be added
 * to a juggler and started, and then moves on when that juggler is advanced. Delays are given in
 * milliseconds while steps are in seconds, so Timer(1000.0) ticks once for a step of 1.0. Handlers
 * capture the test's locals by reference, which works because they run inside advanceTime, while
 * those locals are alive.
 */
#include "engine/animation/Timer.h"
#include "engine/animation/Juggler.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

using engine::Juggler;
using engine::Timer;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The two lists run in parallel: ticksAfter[i] is the running total after steps[i], not the ticks
// of that step, so both need the same length.
struct CatchUpCase {
    const char* what;
    std::vector<double> steps;   // seconds handed to the juggler, one advance each
    std::vector<int> ticksAfter; // the tick count after each step
};

// GoogleTest finds this through the namespace of CatchUpCase and uses it to print the parameter;
// without it the struct would be shown as raw bytes.
void PrintTo(const CatchUpCase& c, std::ostream* os) {
    *os << c.what;
}

class TimerCatchUp : public ::testing::TestWithParam<CatchUpCase> {};

TEST_P(TimerCatchUp, OneTickPerElapsedPeriod) {
    const CatchUpCase& c = GetParam();
    Juggler j;
    auto timer = std::make_shared<Timer>(1000.0);
    int ticks = 0;
    timer->setOnTick([&] { ++ticks; });
    j.add(timer);
    timer->start();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        j.advanceTime(c.steps[i]);
        EXPECT_EQ(ticks, c.ticksAfter[i]) << c.what << ", step " << i;
    }
    // The timer's own count has to agree with the calls the handler saw, so a tick that is counted
    // but not delivered fails here.
    EXPECT_EQ(timer->currentCount(), ticks);
}

// In the carry-over row 3.5 s gives three ticks and leaves 0.5 s; 0.4 s more makes 0.9 s, still
// three; the last 0.1 s fills the period and brings the fourth.
const CatchUpCase kCatchUp[] = {
    {"a step short of the delay", {0.999}, {0}},
    {"exactly one delay", {1.0}, {1}},
    {"a long step fires every period it covers", {3.5}, {3}},
    {"the rest of a long step carries over", {3.5, 0.4, 0.1}, {3, 3, 4}},
    {"two half periods make one", {0.5, 0.5, 0.5, 0.5}, {0, 1, 1, 2}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TimerCatchUp, ::testing::ValuesIn(kCatchUp));

TEST(Timer, FirstTickComesOneDelayAfterStartInFrames) {
    Juggler j;
    auto timer = std::make_shared<Timer>(1000.0);
    std::vector<int> tickFrames;
    int frame = 0;
    // The handler reads frame by reference, so it records the loop's value at the moment of the
    // tick. Both loops share that variable, and the second starts again at 1, which makes the
    // recorded numbers frames since start().
    timer->setOnTick([&] { tickFrames.push_back(frame); });
    j.add(timer);
    for (frame = 1; frame <= 30; ++frame)
        j.advanceTime(kFrame); // made stopped: no ticks
    timer->start();
    for (frame = 1; frame <= 180; ++frame)
        j.advanceTime(kFrame);
    // 1/60 has no exact binary form, so sixty of them need not add up to exactly 1.0. A tick that
    // slipped to frame 61 for that reason would fail here.
    EXPECT_EQ(tickFrames, (std::vector<int>{60, 120, 180})) << "frame steps must not drift by one";
}

TEST(Timer, RepeatCountEndsWithOneCompletion) {
    Juggler j;
    auto timer = std::make_shared<Timer>(500.0, 2);
    std::string log;
    timer->setOnTick([&] { log += "tick "; });
    timer->setOnComplete([&] { log += "done"; });
    j.add(timer);
    timer->start();
    // Five seconds would hold ten periods of 500 ms, but the repeat count ends the catch-up after
    // two. The log also fixes the order: completion follows the last tick, within the same
    // advance.
    j.advanceTime(5.0);
    EXPECT_EQ(log, "tick tick done");
    EXPECT_FALSE(timer->running());
    EXPECT_TRUE(j.contains(timer.get())) << "a finished timer stays on its juggler until taken off";
}

TEST(Timer, StopKeepsTheHandlerAndStartCountsAFreshDelay) {
    Juggler j;
    auto timer = std::make_shared<Timer>(1000.0);
    int ticks = 0;
    timer->setOnTick([&] { ++ticks; });
    j.add(timer);
    timer->start();
    j.advanceTime(0.7);
    timer->stop();
    j.advanceTime(5.0);
    EXPECT_EQ(ticks, 0);
    timer->start();
    timer->start(); // while running: nothing
    // Had the 0.7 s before the stop been kept, this step would bring the total to 1.4 s and tick.
    // With a fresh delay the tick comes after 0.7 + 0.3 s.
    j.advanceTime(0.7);
    EXPECT_EQ(ticks, 0) << "the 0.7 s before the stop is not handed on";
    j.advanceTime(0.3);
    EXPECT_EQ(ticks, 1);
}

TEST(Timer, ResetStopsAndClearsTheCount) {
    Juggler j;
    auto timer = std::make_shared<Timer>(1000.0);
    j.add(timer);
    timer->start();
    j.advanceTime(2.0);
    EXPECT_EQ(timer->currentCount(), 2);
    timer->reset();
    EXPECT_EQ(timer->currentCount(), 0);
    EXPECT_FALSE(timer->running());
    // The same step that gave two ticks before the reset now gives none, because reset() also
    // stopped the timer.
    j.advanceTime(2.0);
    EXPECT_EQ(timer->currentCount(), 0);
}

TEST(Timer, HandlerDetachedFromInsideItself) {
    Juggler j;
    auto timer = std::make_shared<Timer>(1000.0);
    int ticks = 0;
    // The handler removes itself while it is still being called, so the timer has to cope with
    // losing it in the middle of a catch-up. The 3 s step still counts three periods, but only the
    // first reaches the handler.
    timer->setOnTick([&] {
        ++ticks;
        timer->clearOnTick();
    });
    j.add(timer);
    timer->start();
    j.advanceTime(3.0);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(timer->currentCount(), 3) << "the clock runs on without a handler";
}

TEST(Timer, HandlerTakingTheTimerOffItsJugglerEndsTheCatchUp) {
    Juggler j;
    auto timer = std::make_shared<Timer>(1000.0);
    int ticks = 0;
    // Removal happens while the juggler is in the middle of advancing this very timer. The
    // remaining two periods of the 3 s step must then be dropped; the test's own shared_ptr keeps
    // the timer alive meanwhile.
    timer->setOnTick([&] {
        ++ticks;
        j.remove(timer.get());
    });
    j.add(timer);
    timer->start();
    j.advanceTime(3.0);
    EXPECT_EQ(ticks, 1);
}

// Time reaches the timer through two levels, root to stage to timer. 90 frames are 1.5 s, one tick
// with 0.5 s left over; the 600 frames while the stage is detached add nothing; 30 more frames
// complete the second period.
TEST(Timer, TicksOnlyWhileItsJugglerAdvances) {
    Juggler root;
    auto stage = std::make_shared<Juggler>();
    auto timer = std::make_shared<Timer>(1000.0);
    stage->add(timer);
    root.add(stage);
    timer->start();
    for (int i = 0; i < 90; ++i)
        root.advanceTime(kFrame);
    EXPECT_EQ(timer->currentCount(), 1);
    root.remove(stage.get());
    for (int i = 0; i < 600; ++i)
        root.advanceTime(kFrame);
    EXPECT_EQ(timer->currentCount(), 1);
    root.add(stage);
    for (int i = 0; i < 30; ++i)
        root.advanceTime(kFrame);
    EXPECT_EQ(timer->currentCount(), 2) << "the half second before the detach counts on";
}

// Zero is refused along with negative values: one tick per elapsed period has no finite answer
// when the period is zero.
TEST(Timer, RejectsANonPositiveDelay) {
    EXPECT_THROW(Timer(0.0), std::invalid_argument);
    EXPECT_THROW(Timer(-5.0), std::invalid_argument);
}

} // namespace
