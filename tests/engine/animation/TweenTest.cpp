/*
 * Runs tweens on a juggler in steps of 1/60 s and checks the values on the target, the order of
 * callbacks and when the tween leaves the juggler. j.tween() both creates a tween and adds it, so
 * the tests configure it through the returned pointer before the first advance; tests that reuse a
 * tween make it themselves and call add(). Start values are taken when the delay is over, and from
 * then on each advance sets the target from start, end and elapsed time. Midpoints are compared
 * with a tolerance, ends exactly.
 */
#include "engine/animation/Tween.h"
#include "engine/animation/Juggler.h"
#include "engine/display/Quad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using engine::Juggler;
using engine::Quad;
using engine::Tween;
using engine::TweenProperty;
namespace T = engine::Transitions;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Steps one frame at a time, not once by n/60 s, so rounding adds up as it would in play;
// frames(j, 60) has to complete a tween of one second.
void frames(Juggler& j, int n) {
    for (int i = 0; i < n; ++i)
        j.advanceTime(kFrame);
}

// One animated property with its end value and its linear midpoint from the quad's starting state:
// width goes from 10 to 50, so mid is 30.
struct PropertyCase {
    const char* name;
    TweenProperty property;
    float end;
    float mid; // after half the time, linear
    // The scale readers return NAN when the other axis is not as expected. NAN fails both the near
    // and the equal comparison, so a stray change to the other axis fails the test.
    float (*read)(const Quad&);
};

void PrintTo(const PropertyCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenProperties : public ::testing::TestWithParam<PropertyCase> {};

// The quad is 10 x 20 at (0, 0), scale 1, alpha 1, no rotation.
const PropertyCase kProperties[] = {
    {"x", TweenProperty::X, 120.f, 60.f, [](const Quad& q) { return q.x(); }},
    {"y", TweenProperty::Y, -40.f, -20.f, [](const Quad& q) { return q.y(); }},
    {"alpha", TweenProperty::Alpha, 0.f, 0.5f, [](const Quad& q) { return q.alpha(); }},
    {"scale", TweenProperty::Scale, 3.f, 2.f,
     [](const Quad& q) { return q.scaleX() == q.scaleY() ? q.scaleX() : NAN; }},
    {"scaleX", TweenProperty::ScaleX, 0.f, 0.5f,
     [](const Quad& q) { return q.scaleY() == 1.f ? q.scaleX() : NAN; }},
    {"scaleY", TweenProperty::ScaleY, 2.f, 1.5f,
     [](const Quad& q) { return q.scaleX() == 1.f ? q.scaleY() : NAN; }},
    {"width", TweenProperty::Width, 50.f, 30.f, [](const Quad& q) { return q.width(); }},
    {"height", TweenProperty::Height, 0.f, 10.f, [](const Quad& q) { return q.height(); }},
    {"rotation", TweenProperty::Rotation, 1.5f, 0.75f, [](const Quad& q) { return q.rotation(); }},
};

TEST_P(TweenProperties, ReachesTheEndExactlyThroughTheMidpoint) {
    const PropertyCase& c = GetParam();
    Juggler j;
    auto quad = std::make_shared<Quad>(10.f, 20.f);
    j.tween(quad, 1.0)->animate(c.property, c.end);
    frames(j, 30);
    EXPECT_NEAR(c.read(*quad), c.mid, 1e-3) << c.name;
    frames(j, 30);
    // Exact equality requires the last frame to set the end value itself, not a nearby
    // interpolated one. The finished tween must also have left the juggler.
    EXPECT_EQ(c.read(*quad), c.end) << c.name << ": 60 frames of 1/60 s end a 1 s tween";
    EXPECT_EQ(j.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(All, TweenProperties, ::testing::ValuesIn(kProperties),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Tween, TransitionShapesTheWay) {
    Juggler j;
    auto quad = std::make_shared<Quad>(10.f, 10.f);
    j.tween(quad, 1.0, T::easeIn)->moveTo(100.f, 200.f);
    frames(j, 30);
    // Half the time under the cubic easeIn is 0.125 of the way: 12.5 of 100 and 25 of 200.
    EXPECT_NEAR(quad->x(), 12.5f, 1e-3);
    EXPECT_NEAR(quad->y(), 25.f, 1e-3);
    frames(j, 30);
    EXPECT_EQ(quad->x(), 100.f);
    EXPECT_EQ(quad->y(), 200.f);
}

TEST(Tween, OutBackOvershootsAndLandsOnTheEnd) {
    Juggler j;
    auto quad = std::make_shared<Quad>(10.f, 10.f);
    j.tween(quad, 1.0, T::easeOutBack)->animate(TweenProperty::Y, 100.f);
    float peak = 0.f;
    for (int i = 0; i < 60; ++i) {
        j.advanceTime(kFrame);
        peak = std::max(peak, quad->y());
    }
    // At half time the curve already stands at 1.0877, about 108.8 here, so a peak above 105 shows
    // that values past the end are not clamped.
    EXPECT_GT(peak, 105.f);
    EXPECT_EQ(quad->y(), 100.f);
}

TEST(Tween, StartValuesAreReadWhenTheDelayEnds) {
    Juggler j;
    auto quad = std::make_shared<Quad>(10.f, 10.f);
    std::vector<std::string> log;
    auto t = j.tween(quad, 1.0);
    // The start callback logs x before the tween has moved it, so the entry shows the start value
    // that was picked up.
    t->moveTo(100.f, 0.f).setDelay(0.5).onStart([&] {
        log.push_back("start x=" + std::to_string(int(quad->x())));
    });
    frames(j, 15);
    EXPECT_FALSE(t->isStarted());
    EXPECT_EQ(quad->x(), 0.f);
    quad->setX(20.f); // moved by something else during the delay
    frames(j, 15);
    EXPECT_TRUE(t->isStarted());
    EXPECT_EQ(log, (std::vector<std::string>{"start x=20"}));
    frames(j, 30);
    // Halfway from the picked-up 20 to 100 is 60; a start value read at creation would give 50.
    EXPECT_NEAR(quad->x(), 60.f, 1e-3);
    frames(j, 30);
    EXPECT_EQ(quad->x(), 100.f);
}

TEST(Tween, RelativeMoveIsFixedWhenTheTweenStarts) {
    Juggler j;
    auto quad = std::make_shared<Quad>(10.f, 10.f);
    auto t = j.tween(quad, 1.0);
    t->moveBy(50.f, -10.f).setDelay(1.0);
    // A relative end needs the start value, which is read when the delay is over; until then
    // endValue answers NaN, so callers must test with isnan.
    EXPECT_TRUE(std::isnan(t->endValue(TweenProperty::X))) << "unknown until the start";
    quad->setX(10.f);
    quad->setY(100.f);
    // 60 frames use up the delay and one more puts the tween under way. The ends are now fixed at
    // 10 + 50 = 60 for x and 100 - 10 = 90 for y.
    frames(j, 61);
    EXPECT_EQ(t->endValue(TweenProperty::X), 60.f);
    quad->setX(500.f); // a push during the tween does not move the end
    frames(j, 59);
    EXPECT_EQ(quad->x(), 60.f);
    EXPECT_EQ(quad->y(), 90.f);
}

struct RepeatCase {
    const char* what;
    // Counts all cycles including the first, so 3 gives two repeats and one completion; 0 means
    // without end and gives no completion.
    int repeatCount;
    bool reverse;
    double repeatDelay;
    std::vector<float> xAtHalfSeconds; // x after 0.5 s, 1 s, 1.5 s ...
    int completions;
    int repeats;
};

void PrintTo(const RepeatCase& c, std::ostream* os) {
    *os << c.what;
}

class TweenRepeats : public ::testing::TestWithParam<RepeatCase> {};

// Samples x every 30 frames. Samples at whole seconds fall on the end of a leg, where the old
// leg's end value must still show before the next leg begins.
TEST_P(TweenRepeats, CyclesAsConfigured) {
    const RepeatCase& c = GetParam();
    Juggler j;
    auto quad = std::make_shared<Quad>(10.f, 10.f);
    int completions = 0, repeats = 0;
    j.tween(quad, 1.0)
        ->animate(TweenProperty::X, 100.f)
        .setRepeatCount(c.repeatCount)
        .setReverse(c.reverse)
        .setRepeatDelay(c.repeatDelay)
        .onRepeat([&] { ++repeats; })
        .onComplete([&] { ++completions; });
    for (std::size_t i = 0; i < c.xAtHalfSeconds.size(); ++i) {
        frames(j, 30);
        EXPECT_NEAR(quad->x(), c.xAtHalfSeconds[i], 1e-3) << c.what << " after " << (i + 1) * 0.5 << " s";
    }
    EXPECT_EQ(completions, c.completions) << c.what;
    EXPECT_EQ(repeats, c.repeats) << c.what;
}

// A restart shows 100 at 1 s and 50 at 1.5 s, having jumped back in between, while a reversing leg
// runs down to 0 at 2 s. The endless row covers five legs in 5 s, and the end of the fifth already
// counts as a repeat. With the 0.5 s pause, x stays at 100 from 1 s to 1.5 s.
const RepeatCase kRepeats[] = {
    {"once", 1, false, 0.0, {50, 100, 100}, 1, 0},
    {"three times, restarting", 3, false, 0.0, {50, 100, 50, 100, 50, 100, 100}, 1, 2},
    {"three legs, reversing", 3, true, 0.0, {50, 100, 50, 0, 50, 100, 100}, 1, 2},
    {"for ever, reversing", 0, true, 0.0, {50, 100, 50, 0, 50, 100, 50, 0, 50, 100}, 0, 5},
    {"two legs with a pause between", 2, true, 0.5, {50, 100, 100, 50, 0, 0}, 1, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, TweenRepeats, ::testing::ValuesIn(kRepeats));

TEST(Tween, ZeroDurationCompletesOnItsFirstAdvance) {
    Juggler j;
    auto quad = std::make_shared<Quad>(10.f, 10.f);
    std::string log;
    j.tween(quad, 0.0)
        ->moveTo(30.f, 40.f)
        .onStart([&] { log += "start "; })
        .onUpdate([&] { log += "update "; })
        .onComplete([&] { log += "complete"; });
    EXPECT_EQ(quad->x(), 0.f) << "nothing happens before the first advance";
    j.advanceTime(kFrame);
    // With no duration, all three callbacks come in a single advance, still in the order of a
    // normal tween.
    EXPECT_EQ(log, "start update complete");
    EXPECT_EQ(quad->x(), 30.f);
    EXPECT_EQ(quad->y(), 40.f);
    EXPECT_EQ(j.size(), 0u);
}

TEST(Tween, ZeroDurationAfterADelayCompletesWhenTheDelayEnds) {
    Juggler j;
    auto quad = std::make_shared<Quad>(10.f, 10.f);
    int done = 0;
    j.tween(quad, 0.0)->moveTo(30.f, 0.f).setDelay(0.5).onComplete([&] { ++done; });
    // 29 frames are about 0.483 s, just short of the delay; the thirtieth ends the delay and must
    // complete the tween in the same advance.
    frames(j, 29);
    EXPECT_EQ(done, 0);
    frames(j, 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(quad->x(), 30.f);
}

TEST(Tween, CompletionCarriesItsArguments) {
    Juggler j;
    auto quad = std::make_shared<Quad>(10.f, 10.f);
    std::vector<std::pair<std::string, int>> got;
    auto arrive = [&](std::string who, int slot) { got.emplace_back(std::move(who), slot); };
    // The completion callback takes no arguments, so they travel inside the closure: arrive and
    // slot are copied into it. The list is still held by reference and must outlive the tween.
    j.tween(quad, 0.1)->moveTo(1.f, 1.f).onComplete([arrive, slot = 4] { arrive("card", slot); });
    frames(j, 6);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{"card", 4}}));
}

TEST(Tween, ResetFromItsOwnCompletionReusesTheObject) {
    Juggler j;
    auto quad = std::make_shared<Quad>(10.f, 10.f);
    auto t = std::make_shared<Tween>(quad, 0.5);
    int legs = 0;
    // The function captures itself by reference to install itself again for the next leg, so it
    // has to stay in scope while the tween can still complete.
    std::function<void()> nextLeg = [&] {
        ++legs;
        if (legs < 3) {
            // The reset comes while the tween is still reporting its completion, so the juggler
            // must not drop it afterwards as finished. After leg one legs is 1 and the goal is x =
            // 100, after leg two it is 200, and the third completion sets no new goal.
            t->reset(quad, 0.5).moveTo(legs * 100.f, 0.f).onComplete(nextLeg);
            j.add(t); // already present: stays where it is
        }
    };
    t->moveTo(0.f, 50.f).onComplete(nextLeg);
    j.add(t);
    frames(j, 30);
    EXPECT_EQ(legs, 1);
    EXPECT_EQ(quad->y(), 50.f);
    frames(j, 30);
    EXPECT_EQ(quad->x(), 100.f);
    frames(j, 30);
    EXPECT_EQ(quad->x(), 200.f);
    EXPECT_EQ(legs, 3);
    EXPECT_EQ(j.size(), 0u);
}

TEST(Tween, ResetEveryFrameRestartsFromWhereTheTargetStands) {
    // A homing flight: each frame the tween is aimed anew at the moving goal.
    Juggler j;
    auto coin = std::make_shared<Quad>(2.f, 2.f);
    auto t = std::make_shared<Tween>(coin, 0.5);
    float goal = 100.f;
    for (int i = 0; i < 10; ++i) {
        // Every reset takes the coin's present position as the new start and gives it the full 0.5
        // s again, so the coin slows as it nears the goal and does not arrive on a schedule.
        t->reset(coin, 0.5).moveTo(goal, 0.f);
        j.add(t);
        j.advanceTime(kFrame);
        goal += 1.f;
    }
    // Each frame covers 1/30 of the rest: x = goal-ish * (1 - (29/30)^10).
    EXPECT_GT(coin->x(), 25.f);
    // (29/30)^10 is about 0.71, so the coin has covered some 29 % of a goal between 100 and 109,
    // roughly 29 to 31.
    EXPECT_LT(coin->x(), 35.f);
    EXPECT_EQ(j.size(), 1u);
}

TEST(Tween, TakenOffItsJugglerItStopsWhereItIs) {
    Juggler j;
    auto quad = std::make_shared<Quad>(10.f, 10.f);
    int done = 0;
    auto t = j.tween(quad, 1.0);
    t->moveTo(100.f, 0.f).onComplete([&] { ++done; });
    frames(j, 30);
    // Removal is not completion: x stays at the halfway value and the callback is not called.
    j.remove(t.get());
    frames(j, 60);
    EXPECT_NEAR(quad->x(), 50.f, 1e-3);
    EXPECT_EQ(done, 0);
}

TEST(Tween, RemovedFromItsOwnUpdateStopsThere) {
    Juggler j;
    auto quad = std::make_shared<Quad>(10.f, 10.f);
    int updates = 0, done = 0;
    // A duration of zero puts update and completion in the same advance, so the removal falls
    // between the two and must hold the completion back.
    auto t = j.tween(quad, 0.0);
    t->moveTo(100.f, 0.f)
        .onUpdate([&] {
            ++updates;
            j.remove(t.get());
        })
        .onComplete([&] { ++done; });
    j.advanceTime(kFrame);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(done, 0);
}

TEST(Tween, TargetGoneIsDroppedSilently) {
    Juggler j;
    auto quad = std::make_shared<Quad>(10.f, 10.f);
    int calls = 0;
    j.tween(quad, 1.0)->moveTo(100.f, 0.f).onUpdate([&] { ++calls; }).onComplete([&] { ++calls; });
    frames(j, 10);
    const int before = calls;
    // Releases the test's pointer to the quad. The tween must not keep its target alive itself: if
    // it did, the 100 frames that follow would finish it and raise the call count.
    quad.reset();
    frames(j, 100);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(j.size(), 0u);
}

TEST(Tween, LongStepCarriesOverIntoTheNextCycle) {
    Juggler j;
    auto quad = std::make_shared<Quad>(10.f, 10.f);
    int repeats = 0;
    j.tween(quad, 1.0)->animate(TweenProperty::X, 100.f).setRepeatCount(0).onRepeat([&] { ++repeats; });
    // 2.25 s is two whole cycles and a quarter: two repeats, then 25 on the way from 0 to 100 in
    // the third.
    j.advanceTime(2.25);
    EXPECT_EQ(repeats, 2);
    EXPECT_NEAR(quad->x(), 25.f, 1e-3);
}

// Any number of zero-length cycles fits into a step, so the endless repeat is limited to one cycle
// per advance; otherwise advanceTime would not return.
TEST(Tween, ZeroDurationForeverRunsOneCyclePerAdvance) {
    Juggler j;
    auto quad = std::make_shared<Quad>(10.f, 10.f);
    int repeats = 0;
    j.tween(quad, 0.0)->animate(TweenProperty::X, 5.f).setRepeatCount(0).onRepeat([&] { ++repeats; });
    j.advanceTime(10.0);
    EXPECT_EQ(repeats, 1);
}

TEST(Tween, TheSamePropertyTwiceKeepsTheLastRequest) {
    Juggler j;
    auto quad = std::make_shared<Quad>(10.f, 10.f);
    // The second request for X replaces the first, so there are not two entries writing the same
    // value by turns.
    j.tween(quad, 0.5)->animate(TweenProperty::X, 10.f).animate(TweenProperty::X, 70.f);
    frames(j, 30);
    EXPECT_EQ(quad->x(), 70.f);
}

} // namespace
