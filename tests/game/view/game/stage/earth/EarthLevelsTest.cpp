// The squadron-level engine on Earth's levels: formation, patrol, chains against the clock,
// the state score through the collision pass, the separation draw, the rebuild after a lost
// ship, rampage and routing.
#include "game/view/game/stage/earth/EarthFixture.h"

#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/stage/earth/Level1.h"
#include "game/view/game/stage/earth/Level2.h"
#include "game/view/game/stage/earth/Level3.h"
#include "game/view/game/stage/earth/Level4.h"

#include "engine/animation/Timer.h"
#include "engine/animation/Tween.h"
#include "game/view/game/stage/CoinsSpawner.h"
#include "game/view/game/stage/CrystalSpawner.h"

#include <cmath>
#include <map>

using namespace earth_test;

namespace {

class EarthEngine : public EarthTest {
protected:
    /// Keeps every enemy bullet off the ship: the test is about the formation.
    void shieldUp() { PlayFieldLinks::stage()->isShieldActive = true; }
};

std::vector<engine::Point> slotsOf(const AStage::EnemyList& list) {
    std::vector<engine::Point> slots;
    for (const auto& e : list)
        slots.push_back(e->unfreezePoint);
    return slots;
}

} // namespace

TEST_F(EarthEngine, LevelOneBuildsItsMapAndPatrolsBetweenTheBorders) {
    auto level = makeLevel<earth::Level1>();
    ASSERT_TRUE(level);
    ASSERT_EQ(level->enemiesCollection_squadron_1.size(), 10u);
    const auto& first = level->enemiesCollection_squadron_1[0];
    const float w = first->objectWidth, hh = first->objectHeight;
    // Map order: (0,0), (0,8), (1,1), (1,4), (1,7) ...
    EXPECT_FLOAT_EQ(level->enemiesCollection_squadron_1[1]->unfreezePoint.x, 8 * w);
    EXPECT_FLOAT_EQ(level->enemiesCollection_squadron_1[3]->unfreezePoint.x, 4 * w);
    EXPECT_FLOAT_EQ(level->enemiesCollection_squadron_1[3]->unfreezePoint.y, hh / 2.f);
    EXPECT_EQ(first->state, "spawn");
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    EXPECT_NEAR(level->squadron_1_container->x(), W / 2.f - level->squadron_1_container->width() / 2.f, 0.5f)
        << "width " << level->squadron_1_container->width() << " W " << W;
    EXPECT_NEAR(level->squadron_1_container->y(), units(600), 0.01f);
    h().seconds(0.2);
    EXPECT_EQ(level->current_squadron_1_state, "patrol-right");
    // The first leg: 2 s to the right border (content's right edge at W + 200 units).
    h().seconds(1.9);
    const auto b = level->squadron_1_container->getBounds(nullptr);
    EXPECT_NEAR(b.x + b.width, W + units(200), 1.f);
    h().seconds(0.1);
    EXPECT_EQ(level->current_squadron_1_state, "patrol-left");
}

TEST_F(EarthEngine, LegDurationRule) {
    auto level = makeLevel<earth::Level1>();
    auto& c = level->squadron_1_container;
    const auto b = c->getBounds(c.get());
    // Already at the right target: d = |x + bx - xR| = bx for a rightward leg.
    c->setX(level->legTarget(1, true) - b.x);
    EXPECT_NEAR(level->legDuration(1, true), 4.0, 1e-4);
    c->setX(level->legTarget(1, true) + 3.f * b.width);
    EXPECT_DOUBLE_EQ(level->legDuration(1, true), 2.0) << "raised to 2 s";
    // At most two members in the container: 3 s.
    while (c->numChildren() > 2)
        c->removeChildAt(0);
    EXPECT_DOUBLE_EQ(level->legDuration(1, false), 3.0);
}

TEST_F(EarthEngine, ChainsMoveTheFormationOnTheClock) {
    auto level = makeLevel<earth::Level1>();
    shieldUp();
    h().seconds(0.5);
    auto& c = level->squadron_1_container;
    const float y0 = c->y();
    level->wholeEnemiesAttack1_start();
    EXPECT_EQ(level->current_squadron_1_state, "boost-down");
    h().seconds(0.5); // A0: 444 units down in 0.5 s
    EXPECT_NEAR(c->y(), y0 + units(444), 1.f);
    EXPECT_EQ(level->current_squadron_1_state, "patrol-left"); // A1: a leftward leg
    h().seconds(2.0);
    EXPECT_NEAR(c->y(), y0 + units(444), 1.f) << "A2 waits 2.117 s after A1 begins";
    h().seconds(0.2);
    EXPECT_GT(c->y(), y0 + units(444) + 1.f) << "A2 has begun";
    h().seconds(4.0); // A2 .. A6 and the leftward leg after them
    EXPECT_NEAR(c->y(), y0 + units(444), 1.f) << "chain A leaves the formation 444 units lower";
    EXPECT_EQ(level->current_squadron_1_state, "patrol-left");

    const float y1 = c->y();
    level->wholeEnemiesAttack2_start();
    h().seconds(0.3 + 1.117 + 5.0);
    EXPECT_NEAR(c->y(), y1 + units(518), 1.5f) << "chain B leaves it 518 units lower";
    EXPECT_EQ(level->current_squadron_1_state, "patrol-right");
}

TEST_F(EarthEngine, ChainStartsAtTheWaveScriptsSeconds) {
    auto level = makeLevel<earth::Level1>();
    shieldUp();
    level->isShieldActive = true;
    // Keep every member in formation: no separations in this test.
    ModelLocator::repeatCount = 0;
    h().seconds(25.5);
    const float before = level->squadron_1_container->y();
    EXPECT_NEAR(before, units(600), 1.f);
    h().seconds(1.0); // second 26: chain A
    EXPECT_GT(level->squadron_1_container->y(), before + units(100));
}

TEST_F(EarthEngine, StateScoreReadsTheLookBeforeTheKill) {
    struct Case {
        const char* state;
        int points;
    };
    for (const Case& c : {Case{"boost-down", 80}, Case{"patrol-left", 40}, Case{"patrol-right", 20}}) {
        SCOPED_TRACE(c.state);
        auto level = makeLevel<earth::Level1>();
        shipAside();
        h().seconds(0.5);
        auto enemy = level->enemiesCollection_squadron_1[4];
        enemy->showState(c.state);
        const int before = ModelLocator::score;
        shootAt(*enemy, enemy->objectWidth / 2.f);
        h().frames(1);
        EXPECT_EQ(ModelLocator::score - before, c.points);
        EXPECT_EQ(level->killedEnemiesCount_squadron_1, 1);
        EXPECT_EQ(enemy->state, "explosion");
    }
    auto level2 = makeLevel<earth::Level2>();
    shipAside();
    h().seconds(0.5);
    auto enemy = level2->enemiesCollection_squadron_1[2];
    enemy->showState("rotation-swoop");
    const int before = ModelLocator::score;
    auto bullet = shootAt(*enemy, enemy->objectWidth / 2.f);
    h().frames(1);
    EXPECT_EQ(ModelLocator::score - before, 100);
}

TEST_F(EarthEngine, TheTenthKillSchedulesCompletionAndRoutes) {
    auto level = makeLevel<earth::Level1>();
    shipAside();
    h().seconds(0.5);
    while (level->enemiesCollection_squadron_1.size() > 1) {
        auto e = level->enemiesCollection_squadron_1.back();
        e->isCollision = true;
        e->destroy();
        level->removeEnemy(e.get());
        ++level->killedEnemiesCount_squadron_1;
    }
    auto last = level->enemiesCollection_squadron_1.front();
    shootAt(*last, last->objectWidth / 2.f);
    h().frames(1);
    EXPECT_TRUE(level->checkForStageComplete());
    EXPECT_EQ(PlayFieldLinks::calls().rampage, 1) << "within 10 s and no ship lost";
    // Drops may delay the end: collect them all at once.
    for (int i = 0; i < 600 && !level->isStageComplete; ++i) {
        for (auto* s : {static_cast<ASpawner*>(level->crystalSpawner.get()),
                        static_cast<ASpawner*>(level->coinsSpawner.get())})
            while (!s->collection.empty()) {
                auto pickup = s->collection.back();
                pickup->freeze();
                s->removeObjectFromCollection(pickup.get());
            }
        h().frames(1);
    }
    EXPECT_TRUE(level->isStageComplete);
}

TEST_F(EarthEngine, LevelThreeLosesTheShipDuringTheRiseAndDivesInAgain) {
    auto level = makeLevel<earth::Level3>();
    auto& c = level->squadron_1_container;
    h().seconds(0.1 + 1.4 + 0.5);
    ASSERT_EQ(level->current_squadron_1_state, "warrior-up");
    level->cancelStageComplete();
    level->ship->isCollision = true;
    --ModelLocator::lives;
    level->onShipHit();
    for (int i = 0; i < 600 && !level->repeat; ++i)
        h().frames(1);
    ASSERT_TRUE(level->repeat) << "no restart after the explosion";
    // The explosion's end purges the enemies scheduler: the rise stops where it stood.
    const float stoppedAt = c->y();
    EXPECT_GT(stoppedAt, units(200) + 1.f);
    h().seconds(1.0);
    EXPECT_NEAR(c->y(), stoppedAt, 0.01f);
    h().seconds(1.0 + 1.0 / 60.0); // the rebuild, 2 s after the explosion
    shieldUp();
    EXPECT_LT(c->y() + c->height(), 0.f) << "the rebuilt formation waits above the screen again";
    EXPECT_EQ(level->enemiesCollection_squadron_1.size(), 10u);
    h().seconds(0.1 + 1.4 + 0.05);
    EXPECT_EQ(level->current_squadron_1_state, "warrior-up");
    h().seconds(2.0);
    EXPECT_NEAR(c->y(), units(200), 1.f);
    EXPECT_EQ(level->current_squadron_1_state, "patrol-right");
}

TEST(EarthSeparation, AttackerCountDraw) {
    platform::Random::game().seed(5);
    ModelLocator::repeatCount = 1;
    std::map<int, int> counts;
    const int draws = 32000;
    for (int i = 0; i < draws; ++i)
        ++counts[SquadronLevel::drawAttackerCount(6)];
    EXPECT_NEAR(counts[1] / double(draws), 11.0 / 16.0, 0.01);
    EXPECT_NEAR(counts[2] / double(draws), 1.0 / 8.0, 0.01);
    EXPECT_NEAR(counts[3] / double(draws), 1.0 / 8.0, 0.01);
    EXPECT_NEAR(counts[4] / double(draws), 1.0 / 16.0, 0.01);
    counts.clear();
    for (int i = 0; i < 4000; ++i)
        ++counts[SquadronLevel::drawAttackerCount(2)];
    EXPECT_NEAR(counts[1] / 4000.0, 0.75, 0.03);
    EXPECT_EQ(counts.count(3), 0u);
    ModelLocator::repeatCount = 0;
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(SquadronLevel::drawAttackerCount(10), 1) << "no planet return yet: one attacker";
}

TEST_F(EarthEngine, SeparationSendsAnAttackerThatReturnsToItsSlot) {
    auto level = makeLevel<earth::Level1>();
    shieldUp();
    h().seconds(0.5);
    level->_gameTimer->stop(); // no separations of the wave script in this test
    level->separateFromSquadron();
    int out = 0;
    for (const auto& e : level->enemiesCollection_squadron_1)
        out += e->inSquadron ? 0 : 1;
    EXPECT_EQ(out, 1);
    EXPECT_EQ(level->squadron_1_separate_container->numChildren(), 1);
    h().seconds(8.0); // the dive lasts at most 2.1 s; the way back 0.15 s per member width
    EXPECT_EQ(level->squadron_1_separate_container->numChildren(), 0);
    for (const auto& e : level->enemiesCollection_squadron_1) {
        EXPECT_TRUE(e->inSquadron);
        EXPECT_NEAR(e->x(), e->unfreezePoint.x, 0.5f);
    }
}

TEST_F(EarthEngine, RebuildAfterALostShipDropsTheFirstCellsAndNoStaleChainStep) {
    auto level = makeLevel<earth::Level1>();
    h().seconds(0.5);
    const auto fullSlots = slotsOf(level->enemiesCollection_squadron_1);
    // Four kills, none of them among the first four members.
    for (int i : {9, 7, 6, 5}) {
        auto e = level->enemiesCollection_squadron_1[static_cast<std::size_t>(i)];
        e->isCollision = true;
        e->destroy();
        level->removeEnemy(e.get());
        ++level->killedEnemiesCount_squadron_1;
    }
    // A chain is under way and its next step waits on the stage scheduler when the ship goes.
    level->wholeEnemiesAttack1_start();
    h().seconds(0.6);
    level->cancelStageComplete();
    level->ship->isCollision = true;
    --ModelLocator::lives;
    level->onShipHit();
    h().seconds(1.0); // the explosion ends, then 2 s of restart
    h().seconds(2.2);
    EXPECT_TRUE(level->repeat);
    ASSERT_EQ(level->enemiesCollection_squadron_1.size(), 6u);
    const auto rebuilt = slotsOf(level->enemiesCollection_squadron_1);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(rebuilt[i].x, fullSlots[i + 4].x);
        EXPECT_FLOAT_EQ(rebuilt[i].y, fullSlots[i + 4].y);
    }
    const float y = level->squadron_1_container->y();
    EXPECT_NEAR(y, units(600), 1.f);
    h().seconds(2.5);
    EXPECT_NEAR(level->squadron_1_container->y(), units(600), 1.f)
        << "a step of the old chain moved the new formation";
    const auto b = level->squadron_1_container->getBounds(nullptr);
    EXPECT_GT(b.x + b.width, 0.f);
}

TEST_F(EarthEngine, LevelThreeDivesInFromAboveAndLevelFourSweeps) {
    auto level3 = makeLevel<earth::Level3>();
    // The rise fires every member on a chance of 0.3; a shot that took the ship would purge
    // the enemies scheduler and cut the opening short (a case of its own, below).
    shieldUp();
    EXPECT_LT(level3->squadron_1_container->y() + level3->squadron_1_container->height(), 0.f)
        << "waits above the screen";
    h().seconds(0.1 + 1.4 + 0.05);
    EXPECT_EQ(level3->current_squadron_1_state, "warrior-up");
    EXPECT_NEAR(level3->squadron_1_container->y(), ModelLocator::landscapeHeight / 2.f, units(60));
    h().seconds(2.0);
    EXPECT_NEAR(level3->squadron_1_container->y(), units(200), 1.f);
    EXPECT_EQ(level3->current_squadron_1_state, "patrol-right");

    auto level4 = makeLevel<earth::Level4>();
    level4->isShieldActive = true;
    h().seconds(0.1 + 3.0 + 0.05);
    EXPECT_EQ(level4->current_squadron_1_state, "left-down");
    h().seconds(3.0);
    EXPECT_EQ(level4->current_squadron_1_state, "boost-down");
    h().seconds(1.3);
    EXPECT_NEAR(level4->squadron_1_container->y(), units(300), 1.f);
    EXPECT_EQ(level4->current_squadron_1_state, "patrol-right");
}
