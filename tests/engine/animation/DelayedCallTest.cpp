/*
 * Steps a juggler by hand and checks how often its delayed calls fire, and on which frame. A
 * table-driven suite feeds one call a list of time steps, while the single tests cover cancelling
 * by handle or by owner and tag, and an owner that goes away.
 */
#include "engine/animation/DelayedCall.h"
#include "engine/animation/Juggler.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

using engine::DelayedCall;
using engine::Juggler;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// firedAfter[i] is the running total after steps[i], not the firings of that step alone, so the
// two lists need equal length. A repeatCount of 0 means no limit.
struct RepeatCase {
    const char* what;
    int repeatCount;
    double delay;
    std::vector<double> steps;
    std::vector<int> firedAfter;
    bool stillOnJuggler;
};

void PrintTo(const RepeatCase& c, std::ostream* os) {
    *os << c.what;
}

class DelayedCallRepeats : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(DelayedCallRepeats, FiresOncePerDelay) {
    const RepeatCase& c = GetParam();
    Juggler j;
    int fired = 0;
    j.delayCall([&] { ++fired; }, c.delay)->setRepeatCount(c.repeatCount);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        j.advanceTime(c.steps[i]);
        EXPECT_EQ(fired, c.firedAfter[i]) << c.what << ", step " << i;
    }
    EXPECT_EQ(j.size(), c.stillOnJuggler ? 1u : 0u) << c.what;
}

// A step longer than the delay fires several times: 2.0 s over 0.5 s gives 4, then two steps of
// 0.25 s make up the fifth. With a zero delay such a catch-up would never end, so it fires once
// per advance.
const RepeatCase kRepeats[] = {
    {"once", 1, 0.5, {0.4, 0.1, 1.0}, {0, 1, 1}, false},
    {"three times", 3, 0.5, {0.5, 0.5, 0.5, 0.5}, {1, 2, 3, 3}, false},
    {"for ever, caught up in one long step", 0, 0.5, {2.0, 0.25, 0.25}, {4, 4, 5}, true},
    {"a long step stops at the repeat count", 2, 0.5, {3.0}, {2}, false},
    {"zero delay for ever: once per advance", 0, 0.0, {kFrame, kFrame, 1.0}, {1, 2, 3}, true},
    {"zero delay once", 1, 0.0, {kFrame, kFrame}, {1, 1}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, DelayedCallRepeats, ::testing::ValuesIn(kRepeats));

TEST(DelayedCall, FiresOnTheFrameItIsDue) {
    Juggler j;
    int frame = 0, firedOn = -1;
    j.delayCall([&] { firedOn = frame; }, 2.0);
    // 2.0 s at 60 frames a second is 120 frames. Running on to 130 lets a late firing show its
    // frame number instead of -1.
    for (frame = 1; frame <= 130; ++frame)
        j.advanceTime(kFrame);
    EXPECT_EQ(firedOn, 120);
}

TEST(DelayedCall, CancelledFromInsideItsOwnCallStopsTheCatchUp) {
    Juggler j;
    int fired = 0;
    auto owner = std::make_shared<int>(0);
    j.delayCall(
         [&] {
             ++fired;
             j.removeDelayedCalls(owner.get(), "loop");
         },
         0.5, owner, "loop")
        ->setRepeatCount(0);
    // Six delays of 0.5 s fit in this step, so a count of 1 shows that the cancel ended the
    // catch-up midway.
    j.advanceTime(3.0);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(j.size(), 0u);
}

TEST(DelayedCall, OwnerGoneBetweenCatchUpFiringsStopsIt) {
    Juggler j;
    int fired = 0;
    auto owner = std::make_shared<int>(0);
    j.delayCall(
         [&] {
             ++fired;
             // The lambda holds owner by reference, so this drops the last strong reference while
             // the call is running.
             owner.reset();
         },
         0.5, owner)
        ->setRepeatCount(0);
    j.advanceTime(3.0);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(j.size(), 0u);
}

TEST(DelayedCall, OwnerAlreadyGoneWhenScheduledNeverFires) {
    Juggler j;
    int fired = 0;
    std::weak_ptr<int> gone;
    {
        auto owner = std::make_shared<int>(0);
        gone = owner;
    }
    j.delayCall([&] { ++fired; }, 0.0, gone);
    j.advanceTime(kFrame);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(j.size(), 0u);
}

TEST(DelayedCall, ScheduledDuringAnAdvanceCountsFromTheNextFrame) {
    Juggler j;
    int frame = 0, firedOn = -1;
    j.delayCall([&] { j.delayCall([&] { firedOn = frame; }, 0.5); }, kFrame);
    for (frame = 1; frame <= 60; ++frame)
        j.advanceTime(kFrame);
    EXPECT_EQ(firedOn, 31) << "scheduled in frame 1, first advanced in frame 2, due 30 frames on";
}

TEST(DelayedCall, HandleCancelsOneCall) {
    Juggler j;
    int a = 0, b = 0;
    auto first = j.delayCall([&] { ++a; }, 0.5);
    j.delayCall([&] { ++b; }, 0.5);
    // Both calls share a delay and have neither owner nor tag, so the handle alone tells them
    // apart.
    j.remove(first.get());
    j.advanceTime(1.0);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

} // namespace
