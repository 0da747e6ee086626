/*
 * Checks that tweens move display nodes along curves and line paths over time, by running a
 * TweenEngine in steps of a sixtieth of a second and comparing positions. A curve tween steers one
 * node and takes its start from where the node stands when its delay ends. A path tween advances a
 * shared LinePath, which in turn places its followers. Nodes are owned by the tests, so dropping
 * one shows how the engine copes with a lost target. Further cases cover killing, pausing and
 * changing tweens in mid-advance, and count heap use once pools are warm or reserved.
 */
#include "engine/tweening/TweenEngine.h"
#include "engine/animation/BlockPool.h"
#include "engine/animation/PoolAllocator.h"
#include "engine/display/Quad.h"
#include "engine/tweening/CurveTween.h"
#include "engine/tweening/LinePath.h"
#include "engine/tweening/PathTween.h"
#include "engine/tweening/Spline.h"

#include "support/AllocationCount.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using engine::Point;
using engine::Quad;
using namespace engine::tweening;

namespace {

// Expected positions below are worked out in frames of this length: 30 frames are half a second,
// so a one-second tween is then halfway.
constexpr double kFrame = 1.0 / 60.0;

// Steps frame by frame instead of in one jump, so delays, completions and lost targets are met at
// the frame where they fall due.
void frames(TweenEngine& e, int n) {
    for (int i = 0; i < n; ++i)
        e.advance(kFrame);
}

// The caller gets the owning pointer. The tests for lost targets rely on it being the last one:
// reset() must really destroy the node even while a tween refers to it.
std::shared_ptr<Quad> nodeAt(float x, float y) {
    auto q = std::make_shared<Quad>(20.f, 20.f);
    q->setX(x);
    q->setY(y);
    return q;
}

// The points leave out the start, because the curve puts the target's own position in front of
// them when it begins.
struct CurveCase {
    const char* what;
    float curviness;
    float timeResolution;
    std::vector<Point> points;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CurveCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const CurveCase& c, std::ostream* os) {
    *os << c.what;
}

class CurveTweens : public ::testing::TestWithParam<CurveCase> {};

// The enemy waits at (300, -2000) and flies through the points; the last is its slot.
const CurveCase kCurves[] = {
    {"straight lines", 0.f, 0.f, {{100, 400}, {500, 300}, {300, 100}}},
    {"curviness 1.7, resolution 6", 1.7f, 6.f, {{100, 400}, {500, 300}, {300, 100}}},
    {"curviness 2.7, resolution 10", 2.7f, 10.f, {{100, 400}, {500, 300}, {300, 100}}},
    {"curviness 4.7, resolution 20", 4.7f, 20.f, {{250, 600}, {350, -300}, {300, 100}}},
    {"a single point", 2.7f, 20.f, {{-40, 75.5f}}},
    {"a point where the enemy already stands", 2.f, 10.f, {{300, -2000}}},
};

// Two seconds at 60 frames a second make exactly the 120 advances below, so the completion must
// have come by the last of them and the engine must be empty.
TEST_P(CurveTweens, StartsWhereTheTargetStandsPassesThePointsAndEndsExactlyOnTheLast) {
    const CurveCase& c = GetParam();
    TweenEngine engine;
    auto enemy = nodeAt(300.f, -2000.f);
    int completions = 0;
    auto tween = engine.throughPoints(enemy, 2.0, 0.0, c.curviness, c.timeResolution, c.points);
    tween->setOnComplete([&] { ++completions; });

    // Entry 0 is the position before any advance, so entry i is the position after i frames and
    // the track ends up with 121 entries.
    std::vector<Point> track{{enemy->x(), enemy->y()}};
    for (int i = 0; i < 120; ++i) {
        engine.advance(kFrame);
        track.emplace_back(enemy->x(), enemy->y());
    }
    // Compared exactly, not within a tolerance: a finished curve must land on the given
    // coordinates, without leftover rounding from its interpolation.
    EXPECT_EQ(enemy->x(), c.points.back().x) << c.what;
    EXPECT_EQ(enemy->y(), c.points.back().y) << c.what;
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine.size(), 0u);

    // The first frame moves a little from the start; then each inner point is passed, in order.
    float longestStep = 0.f;
    // The largest move in one frame serves as the tolerance below. A point is usually passed
    // between two samples, so the nearest sample may miss it by part of a step, and faster curves
    // need more slack.
    for (std::size_t i = 1; i < track.size(); ++i)
        longestStep = std::max(longestStep, Point::distance(track[i - 1], track[i]));
    EXPECT_LE(Point::distance(track[0], track[1]), longestStep + 1e-3f);
    std::size_t lastHit = 0;
    // Leaves out the last point, which was compared exactly above. For a single-point case the
    // loop does not run at all.
    for (std::size_t p = 0; p + 1 < c.points.size(); ++p) {
        std::size_t nearest = 0;
        for (std::size_t i = 0; i < track.size(); ++i) {
            // The strict comparison keeps the earliest sample when two are equally near.
            if (Point::distance(track[i], c.points[p]) < Point::distance(track[nearest], c.points[p]))
                nearest = i;
        }
        EXPECT_LE(Point::distance(track[nearest], c.points[p]), longestStep) << c.what << ": point " << p;
        // Since lastHit begins at 0, the first point must also be met after the start sample, not
        // at it.
        EXPECT_GT(nearest, lastHit) << c.what << ": points in order";
        lastHit = nearest;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CurveTweens, ::testing::ValuesIn(kCurves));

// The delay of 0.5 is 30 frames: after 29 the tween has not begun, and the 30th starts it. Moving
// the node in between must change the start of the curve, so the start cannot be fixed when the
// tween is made.
TEST(CurveTween, WaitsForItsDelayAndStartsFromWhereTheTargetThenStands) {
    TweenEngine engine;
    auto enemy = nodeAt(0.f, 0.f);
    auto tween = engine.throughPoints(enemy, 1.0, 0.5, 1.7f, 6.f, {{100, 100}});
    frames(engine, 29);
    EXPECT_EQ(enemy->x(), 0.f);
    EXPECT_FALSE(tween->isStarted());
    enemy->setX(-50.f); // re-placed before its entry begins
    frames(engine, 1);
    EXPECT_TRUE(tween->isStarted());
    EXPECT_EQ(tween->curve().points().front(), Point(-50.f, 0.f));
    // The duration runs from the end of the delay, so a full second is still needed here.
    frames(engine, 60);
    EXPECT_EQ(enemy->x(), 100.f);
    EXPECT_EQ(enemy->y(), 100.f);
}

// Without a duration there is no fraction of time to move through, so a single advance must pass
// over (10, 10) and finish on (20, 30).
TEST(CurveTween, ZeroDurationLandsOnTheLastPointAtOnce) {
    TweenEngine engine;
    auto enemy = nodeAt(0.f, 0.f);
    engine.throughPoints(enemy, 0.0, 0.0, 1.f, 10.f, {{10, 10}, {20, 30}});
    engine.advance(kFrame);
    EXPECT_EQ(enemy->x(), 20.f);
    EXPECT_EQ(enemy->y(), 30.f);
}

TEST(CurveTween, TargetGoneIsDroppedSilently) {
    TweenEngine engine;
    auto enemy = nodeAt(0.f, 0.f);
    int completions = 0;
    engine.throughPoints(enemy, 1.0, 0.0, 1.f, 10.f, {{10, 10}})->setOnComplete([&] { ++completions; });
    frames(engine, 10);
    // Drops the last owner after 10 of 60 frames. The 100 frames that follow run well past the
    // planned end, which proves that the completion is not merely late.
    enemy.reset();
    frames(engine, 100);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(engine.size(), 0u);
}

// The empty list is refused by the call itself, before any advance.
TEST(CurveTween, NeedsAPoint) {
    TweenEngine engine;
    auto enemy = nodeAt(0.f, 0.f);
    EXPECT_THROW(engine.throughPoints(enemy, 1.0, 0.0, 1.f, 10.f, {}), std::invalid_argument);
}

TEST(Spline, TimeResolutionEvensOutTheSpeed) {
    // A long first leg and a short second one: at half the time an evened curve is still on
    // the first leg; a plain one has reached the middle point.
    std::vector<Point> pts{{0, 0}, {300, 0}, {300, 100}};
    Spline even(pts, 0.f, 10);
    Spline plain(pts, 0.f, 0);
    // The legs are 300 and 100 long, 400 together, so half the time at even speed is 200 units
    // along: (200, 0).
    EXPECT_NEAR(even.pointAt(0.5f).x, 200.f, 1.f);
    EXPECT_NEAR(even.pointAt(0.5f).y, 0.f, 1e-3f);
    // With resolution 0 both legs take the same share of time whatever their length, so 0.5 falls
    // exactly on the joint.
    EXPECT_EQ(plain.pointAt(0.5f), Point(300.f, 0.f));
    EXPECT_NEAR(even.length(), 400.f, 1e-2f);
}

// --- line paths --------------------------------------------------------------------------

struct PathCase {
    // A fraction of the path's length, not of its number of points. The table also tries values
    // outside 0 to 1.
    float progress;
    Point expected;
};

TEST(LinePath, PointsAlongItsLength) {
    // An L: 300 units right, then 100 down.
    LinePath path({{0, 0}, {300, 0}, {300, 100}});
    // The length is 400, so 0.25 is 100 units along, 0.75 is 300 and thus the corner, and 0.875 is
    // 350, which is 50 down the second leg. Values below 0 or above 1 are held at the ends.
    const PathCase cases[] = {
        {-1.f, {0, 0}},      {0.f, {0, 0}},     {0.25f, {100, 0}}, {0.75f, {300, 0}},
        {0.875f, {300, 50}}, {1.f, {300, 100}}, {2.f, {300, 100}},
    };
    for (const PathCase& c : cases) {
        Point p = path.pointAt(c.progress);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << "progress " << c.progress;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << "progress " << c.progress;
    }
    EXPECT_EQ(path.length(), 400.f);
}

// An enemy's path is made as its level starts and let go in play (its tween ends, the enemy is
// parked): its lists went back to the heap then.
TEST(LinePath, LetGoInPlayItGivesItsMemoryToThePool) {
    const std::vector<Point> points{{0, 0}, {300, 0}, {300, 100}, {0, 100}};
    auto bird = nodeAt(0.f, 0.f);
    auto madeAtTheStart = [&] {
        auto path = engine::makePooled<LinePath>(points);
        path->addFollower(bird);
        return path;
    };
    madeAtTheStart().reset(); // the pool now holds blocks of these sizes
    auto path = madeAtTheStart();
    // Counting begins once the second path exists, so the difference covers its release alone. The
    // follower is still held by the test and is not destroyed here.
    const std::size_t before = support::heapCallCount();
    path.reset();
    EXPECT_EQ(support::heapCallCount() - before, 0u);
}

// Joining a path moves the node at once, with no tween or advance involved, and adding the same
// node twice leaves one follower.
TEST(LinePath, FollowerIsPutOnTheFirstPointAtOnce) {
    auto path = std::make_shared<LinePath>(std::vector<Point>{{10, -50}, {10, 200}});
    auto bird = nodeAt(500.f, 500.f);
    path->addFollower(bird);
    path->addFollower(bird);
    EXPECT_EQ(path->followerCount(), 1u);
    EXPECT_EQ(bird->x(), 10.f);
    EXPECT_EQ(bird->y(), -50.f);
}

// The duration does not include the delay. After 60 frames of waiting, 30 of the 120 moving frames
// give 0.25 of 400 units, 105 give 0.875, which is 350 units or (300, 50), and the last 15 reach
// the end.
TEST(LinePath, ItsTweenMovesEveryFollowerAfterTheDelayAndEndsOnTheLastPoint) {
    TweenEngine engine;
    auto path = std::make_shared<LinePath>(std::vector<Point>{{0, 0}, {300, 0}, {300, 100}});
    auto a = nodeAt(0.f, 0.f);
    auto b = nodeAt(0.f, 0.f);
    path->addFollower(a);
    path->addFollower(b);
    int completions = 0;
    auto tween = engine.followPath(path, 2.0, 1.0);
    tween->setOnComplete([&] { ++completions; });
    // The path's followers count as moved by the tween already during its delay.
    EXPECT_TRUE(tween->moves(a.get()));
    frames(engine, 60);
    EXPECT_EQ(a->x(), 0.f) << "waits at the first point during the delay";
    frames(engine, 30); // a quarter of the way: 100 units along
    EXPECT_NEAR(a->x(), 100.f, 1e-2f);
    EXPECT_NEAR(path->progress(), 0.25f, 1e-5f);
    frames(engine, 75); // 7/8 of the way
    EXPECT_NEAR(b->x(), 300.f, 1e-2f);
    EXPECT_NEAR(b->y(), 50.f, 1e-2f);
    frames(engine, 15);
    EXPECT_EQ(a->x(), 300.f);
    EXPECT_EQ(a->y(), 100.f);
    EXPECT_EQ(b->y(), 100.f);
    EXPECT_EQ(completions, 1);
}

// The path does not keep its followers alive. One destroyed halfway drops out of the count without
// a call to remove it, and the tween carries the other to the end.
TEST(LinePath, FollowerGoneIsLetGoAndTheOthersGoOn) {
    TweenEngine engine;
    auto path = std::make_shared<LinePath>(std::vector<Point>{{0, 0}, {100, 0}});
    auto a = nodeAt(0.f, 0.f);
    auto b = nodeAt(0.f, 0.f);
    path->addFollower(a);
    path->addFollower(b);
    engine.followPath(path, 1.0);
    frames(engine, 30);
    a.reset();
    frames(engine, 30);
    EXPECT_EQ(b->x(), 100.f);
    EXPECT_EQ(path->followerCount(), 1u);
}

// --- kill, pause and resume ----------------------------------------------------------------

TEST(TweenEngine, KillTweensOfStopsCurvesAndPathsOfThatTargetOnly) {
    TweenEngine engine;
    auto frozen = nodeAt(0.f, 0.f);
    auto other = nodeAt(0.f, 0.f);
    engine.throughPoints(frozen, 1.0, 0.0, 1.f, 10.f, {{100, 0}});
    engine.throughPoints(other, 1.0, 0.0, 1.f, 10.f, {{100, 0}});
    auto ownPath = std::make_shared<LinePath>(std::vector<Point>{{0, 50}, {100, 50}});
    auto sharedPath = std::make_shared<LinePath>(std::vector<Point>{{0, 90}, {100, 90}});
    auto third = nodeAt(0.f, 0.f);
    auto pathFollower = nodeAt(0.f, 0.f);
    ownPath->addFollower(pathFollower);
    sharedPath->addFollower(third);
    auto ownTween = engine.followPath(ownPath, 1.0);
    auto sharedTween = engine.followPath(sharedPath, 1.0);
    frames(engine, 30);
    const float frozenX = frozen->x();
    const float followerX = pathFollower->x();

    ASSERT_TRUE(engine.isTweening(frozen.get()));
    engine.killTweensOf(frozen.get());
    engine.killTweensOf(pathFollower.get());
    // The temporary node lives until the end of this full expression, so the pointer is valid
    // throughout the call.
    engine.killTweensOf(nodeAt(0, 0).get()); // nothing of it here: no effect
    EXPECT_FALSE(engine.isTweening(frozen.get()));
    EXPECT_FALSE(engine.isTweening(pathFollower.get()));
    EXPECT_TRUE(ownTween->isKilled()) << "the path it followed has no one left";
    EXPECT_FALSE(ownPath->hasFollower(pathFollower.get()));
    frames(engine, 60);
    EXPECT_EQ(frozen->x(), frozenX) << "a killed curve stops where it is";
    EXPECT_EQ(pathFollower->x(), followerX) << "a parked follower is moved by nothing";
    EXPECT_EQ(other->x(), 100.f);
    EXPECT_EQ(third->x(), 100.f);
    EXPECT_TRUE(sharedTween->isComplete());
}

// The parked node leaves the path at half of 100 units and stays at 50, while the tween goes on
// for the one that remains.
TEST(TweenEngine, KillingOneFollowerOfASharedPathKeepsTheOthersMoving) {
    TweenEngine engine;
    auto path = std::make_shared<LinePath>(std::vector<Point>{{0, 0}, {100, 0}});
    auto parked = nodeAt(0.f, 0.f);
    auto flying = nodeAt(0.f, 0.f);
    path->addFollower(parked);
    path->addFollower(flying);
    engine.followPath(path, 1.0);
    frames(engine, 30);
    engine.killTweensOf(parked.get());
    frames(engine, 30);
    EXPECT_NEAR(parked->x(), 50.f, 1e-2f);
    EXPECT_EQ(flying->x(), 100.f);
}

TEST(TweenEngine, PauseAllHoldsTheTweensOfThatMomentOnly) {
    TweenEngine engine;
    auto early = nodeAt(0.f, 0.f);
    auto late = nodeAt(0.f, 0.f);
    // One leg with curviness and resolution 0 is a straight run at constant speed: 60 units in 60
    // frames, so the x position equals the number of frames run.
    engine.throughPoints(early, 1.0, 0.0, 0.f, 0.f, {{60, 0}});
    frames(engine, 30);
    // Pausing marks the tweens that exist now; it does not stop the engine, so the curve made on
    // the next line runs.
    engine.pauseAll();
    engine.throughPoints(late, 1.0, 0.0, 0.f, 0.f, {{60, 0}});
    frames(engine, 30);
    EXPECT_NEAR(early->x(), 30.f, 1e-3f) << "paused";
    EXPECT_NEAR(late->x(), 30.f, 1e-3f) << "made after the pause: runs";
    engine.pauseAll(); // now both
    frames(engine, 30);
    EXPECT_NEAR(late->x(), 30.f, 1e-3f);
    engine.resumeAll();
    frames(engine, 30);
    EXPECT_EQ(early->x(), 60.f);
    EXPECT_EQ(late->x(), 60.f);
}

// The first tween is paused twice and the second once, yet a single resume frees both: pauses are
// not counted.
TEST(TweenEngine, ResumeAllResumesEveryPausedTween) {
    TweenEngine engine;
    auto a = nodeAt(0.f, 0.f);
    auto b = nodeAt(0.f, 0.f);
    engine.throughPoints(a, 1.0, 0.0, 0.f, 0.f, {{60, 0}});
    engine.pauseAll();
    engine.throughPoints(b, 1.0, 0.0, 0.f, 0.f, {{60, 0}});
    engine.pauseAll();
    engine.resumeAll();
    frames(engine, 60);
    EXPECT_EQ(a->x(), 60.f);
    EXPECT_EQ(b->x(), 60.f);
}

// The delay is 30 frames. 15 before the pause and 14 after make 29, so the node still waits and
// the 300 paused frames count for nothing. Of the next 31, one ends the delay and 30 move it 30
// units.
TEST(TweenEngine, ADelayHeldByThePauseCountsOnAfterTheResume) {
    TweenEngine engine;
    auto a = nodeAt(0.f, 0.f);
    engine.throughPoints(a, 1.0, 0.5, 0.f, 0.f, {{60, 0}});
    frames(engine, 15);
    engine.pauseAll();
    frames(engine, 300);
    engine.resumeAll();
    frames(engine, 14);
    EXPECT_EQ(a->x(), 0.f);
    frames(engine, 31);
    EXPECT_NEAR(a->x(), 30.f, 1e-3f);
}

// Zero durations make tweens finish in their first advance, so the order of creation decides: a
// completes first and kills b before its turn in the same pass. The engine's list must therefore
// stand removal and addition while it is being walked.
TEST(TweenEngine, CallbacksMayKillAndMakeTweensDuringTheAdvance) {
    TweenEngine engine;
    auto a = nodeAt(0.f, 0.f);
    auto b = nodeAt(0.f, 0.f);
    auto c = nodeAt(0.f, 0.f);
    std::vector<std::string> log;
    engine.throughPoints(a, 0.0, 0.0, 0.f, 0.f, {{10, 0}})->setOnComplete([&] {
        log.push_back("a done");
        engine.killTweensOf(b.get());
        engine.throughPoints(c, 0.0, 0.0, 0.f, 0.f, {{10, 0}})->setOnComplete([&] {
            log.push_back("c done");
        });
    });
    engine.throughPoints(b, 0.0, 0.0, 0.f, 0.f, {{10, 0}})->setOnComplete([&] { log.push_back("b done"); });
    engine.advance(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a done"}));
    EXPECT_EQ(c->x(), 0.f) << "made during the advance: runs in the next";
    engine.advance(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a done", "c done"}));
    EXPECT_EQ(b->x(), 0.f);
}

// The second tween comes later in the same pass, so it would have moved a little if the advance
// went on with tweens killed under it.
TEST(TweenEngine, KillAllFromInsideACompletion) {
    TweenEngine engine;
    auto a = nodeAt(0.f, 0.f);
    auto b = nodeAt(0.f, 0.f);
    engine.throughPoints(a, 0.0, 0.0, 0.f, 0.f, {{10, 0}})->setOnComplete([&] { engine.killAll(); });
    engine.throughPoints(b, 1.0, 0.0, 0.f, 0.f, {{10, 0}});
    engine.advance(kFrame);
    EXPECT_EQ(engine.size(), 0u);
    EXPECT_EQ(b->x(), 0.f);
}

TEST(TweenEngine, CurveAndPathTweensBegunAndFinishedAllocateNothingOnceWarm) {
    TweenEngine engine;
    std::vector<std::shared_ptr<Quad>> enemies;
    for (int i = 0; i < 8; ++i)
        enemies.push_back(nodeAt(300.f, -200.f));
    auto path = std::make_shared<LinePath>(std::vector<Point>{{0, 0}, {50, 50}, {100, 0}});
    path->addFollower(enemies.front());
    const std::vector<Point> slots{{100, 400}, {500, 300}, {300, 100}};
    int done = 0;
    // Each wave completes eight curves and one path, nine in all. The first wave fills the pools
    // and the next five are measured, which gives 6 * 9 completions at the end.
    auto wave = [&] {
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            // A bezier entry: two drawn controls and the slot, as an array, with a delay per member.
            const std::array<Point, 3> points{Point(10.f * i, 400.f), Point(500.f, 300.f), slots[i % 3]};
            // The longest delay is 0.02 * 7 = 0.14, so the last curve ends after 0.34 seconds,
            // about 21 frames and well within the limit of 60 below.
            engine.throughPoints(enemies[i], 0.2, 0.02 * static_cast<double>(i), 2.7f, 20.f, points)
                ->setOnComplete([&done] { ++done; });
        }
        // The wave before left the path at its end, so it is rewound before being followed again.
        path->setProgress(0.f);
        engine.followPath(path, 0.2)->setOnComplete([&done] { ++done; });
        // The frame limit keeps a tween that never ends from hanging the test; the completion
        // count then fails instead.
        for (int f = 0; f < 60 && engine.size() > 0; ++f)
            engine.advance(kFrame);
    };
    wave();
    // Stops here on failure, because the allocation count below means nothing unless the warm-up
    // wave has finished.
    ASSERT_EQ(done, 9);
    const std::size_t before = support::allocationCount();
    for (int w = 0; w < 5; ++w)
        wave();
    EXPECT_EQ(support::allocationCount() - before, 0u);
    EXPECT_EQ(done, 6 * 9);
    // Enemy 4 was given slot 4 % 3 = 1, which is (500, 300).
    EXPECT_EQ(enemies[4]->x(), 500.f) << "each curve still ends on its last point";
    EXPECT_EQ(enemies[4]->y(), 300.f);
}

// The number of points is the number handed to throughPoints, without the start position that the
// curve adds.
struct ReservedCurves {
    std::size_t points;
    float timeResolution;
};

class CurveReservation : public ::testing::TestWithParam<ReservedCurves> {};

TEST_P(CurveReservation, CurvesReservedForTheirShapeBeginAndFinishWithoutTheHeapFromAColdPool) {
    const ReservedCurves shape = GetParam();
    // Empties the pool of blocks left by earlier tests, which could otherwise hide a reservation
    // that is too small.
    engine::BlockPool::releaseFreeBlocks();
    TweenEngine engine;
    std::vector<std::shared_ptr<Quad>> enemies;
    for (int i = 0; i < 6; ++i)
        enemies.push_back(nodeAt(300.f, -200.f));
    std::vector<Point> points;
    for (std::size_t i = 0; i < shape.points; ++i)
        points.emplace_back(40.f * static_cast<float>(i), 100.f + 30.f * static_cast<float>(i));
    // Two reservations are needed before counting starts: the engine's own room for this many
    // tweens, and the curves' storage, whose size depends on the number of points and the
    // resolution.
    engine.reserve(enemies.size());
    engine::tweening::CurveTween::reserve(enemies.size(), shape.points, shape.timeResolution);

    const std::size_t before = support::allocationCount();
    for (const auto& enemy : enemies)
        engine.throughPoints(enemy, 0.1, 0.0, 2.f, shape.timeResolution, points);
    // A duration of 0.1 is six frames; the limit of ten leaves some slack without risking an
    // endless loop.
    for (int f = 0; f < 10 && engine.size() > 0; ++f)
        engine.advance(kFrame);
    EXPECT_EQ(support::allocationCount() - before, 0u);
    EXPECT_EQ(engine.size(), 0u);
    EXPECT_EQ(enemies.back()->x(), points.back().x);
}

// The shapes include the smallest curve without evening and a resolution that is not a whole
// number, where the reservation and the curve itself must arrive at the same sizes.
INSTANTIATE_TEST_SUITE_P(Shapes, CurveReservation,
                         ::testing::Values(ReservedCurves{1, 0.f}, ReservedCurves{3, 20.f},
                                           ReservedCurves{3, 7.6f}, ReservedCurves{9, 12.f}));

} // namespace
