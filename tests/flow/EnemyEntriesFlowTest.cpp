// The line-path entry of an enemy on the tests' own level: the path's progress runs on the
// tweening library's clock, one fixed frame at a time.
#include "support/playfield/PlayfieldHarness.h"

#include "game/view/game/enemy/AEnemy.h"

#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/tweening/TweenEngine.h"

#include <gtest/gtest.h>

using playfield::Harness;

namespace {

class LinePathEntry : public ::testing::Test {
protected:
    void SetUp() override { level = h().newLevel(1); }
    void TearDown() override {
        h().engine().tweens().resumeAll();
        h().endLevel();
    }
    Harness& h() { return Harness::get(); }

    /// A test enemy brought into play at the origin of the level's separate container.
    std::shared_ptr<playfield::TestEnemy> enemy() {
        auto e = h().nextEnemy();
        e->unfreezePoint = {0.f, 0.f};
        e->unfreeze();
        e->showState("normal");
        level->squadron_1_separate_container->addChild(e);
        return e;
    }
    static void expectAt(const AEnemy& e, engine::Point p, const char* when) {
        EXPECT_NEAR(e.x(), p.x, 0.05f) << when;
        EXPECT_NEAR(e.y(), p.y, 0.05f) << when;
    }

    // 200 across, then 400 down: 600 in all, in the container's frame.
    const AEnemy::Path path{{100.f, 100.f}, {300.f, 100.f}, {300.f, 500.f}};
    std::shared_ptr<playfield::TestLevel> level;
};

} // namespace

TEST_F(LinePathEntry, StartsOnTheFirstPointWaitsItsDelayAndEndsOnTheLast) {
    auto e = enemy();
    e->spawnThroughPoints(path, 1.0, 0.5);
    expectAt(*e, path.front(), "put on the path at once");
    h().frames(30);
    expectAt(*e, path.front(), "still waiting out the delay");
    h().frames(15);
    expectAt(*e, {250.f, 100.f}, "a quarter of the way (150 of 600)");
    h().frames(15);
    expectAt(*e, {300.f, 200.f}, "half of the length, past the corner");
    h().frames(30);
    expectAt(*e, path.back(), "on the last point at the end");
    EXPECT_FALSE(h().engine().tweens().isTweening(e.get()));
    h().frames(30);
    expectAt(*e, path.back(), "and stays there");
}

TEST_F(LinePathEntry, ParkingMidPathLeavesThePathAndSparesTheOthers) {
    auto parked = enemy();
    auto other = enemy();
    parked->spawnThroughPoints(path, 1.0, 0.0);
    other->spawnThroughPoints(path, 1.0, 0.0); // its own path, made from the same points
    h().frames(30);
    parked->freeze();
    const engine::Point park{parked->x(), parked->y()};
    EXPECT_EQ(park.x, parked->freezePoint.x);
    EXPECT_FALSE(h().engine().tweens().isTweening(parked.get()));
    h().frames(40);
    expectAt(*parked, park, "a parked enemy is moved by nothing");
    expectAt(*other, path.back(), "the other entry runs to its end");

    // Brought in again: only its new entry moves it.
    parked->unfreezePoint = {0.f, 0.f};
    parked->unfreeze();
    level->squadron_1_separate_container->addChild(parked);
    const AEnemy::Path second{{0.f, 0.f}, {0.f, 600.f}};
    parked->spawnThroughPoints(second, 1.0, 0.0);
    h().frames(30);
    expectAt(*parked, {0.f, 300.f}, "half way down its new path");
}

TEST_F(LinePathEntry, RunsOnTheLibrarysClockWhichPausesAsAWhole) {
    auto e = enemy();
    e->spawnThroughPoints(path, 1.0, 0.0);
    h().frames(15);
    expectAt(*e, {250.f, 100.f}, "a quarter of the way");
    h().engine().tweens().pauseAll();
    h().frames(30);
    expectAt(*e, {250.f, 100.f}, "held by the global pause");
    h().engine().tweens().resumeAll();
    h().engine().juggler().remove(AStage::ENEMIES_JUGGLER.get()); // not on a stage scheduler
    h().frames(15);
    expectAt(*e, {300.f, 200.f}, "resumed where it stood");
    h().engine().juggler().add(AStage::ENEMIES_JUGGLER);
}
