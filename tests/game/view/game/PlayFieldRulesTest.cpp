// Unit rules of the play field: looks, parking and piercing, route steps, the weapon ladder,
// the score text and the endless drop roll.
#include "support/AllocationCount.h"
#include "support/playfield/PlayfieldHarness.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/ScoreCounter.h"
#include "game/view/game/WeaponLadder.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/bullet/ShipBullet_jackpot.h"
#include "game/view/game/stage/RouteBuilder.h"
#include "game/view/game/stage/RoutePlayer.h"

#include "engine/animation/Juggler.h"
#include "engine/display/Quad.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using playfield::Harness;
using M = ModelLocator;

namespace {

// Checks play-field rules on real objects rather than through a whole game. The fixture opens a
// new level on the shared harness before a test and ends it afterwards; the tests then spawn
// bullets, take enemies from the first squadron or call static rule functions directly. Movement
// happens only as Harness::seconds advances the clock, so expectations sit between time steps.
// Switches such as isJackpot and killedEnemiesCount are static in ModelLocator, so a test sets the
// ones it depends on before it acts.
class PlayfieldUnit : public ::testing::Test {
protected:
    void SetUp() override { level = Harness::get().newLevel(3); }
    void TearDown() override { Harness::get().endLevel(); }
    std::shared_ptr<playfield::TestLevel> level;
};

/// A pooled object with three looks, two of them named alike.
class LookObject : public PoolObject {
public:
    LookObject() {
        // The looks get indices 0, 1 and 2 in views, so asking for "a" can tell the first entry of
        // that name from the last.
        for (const char* name : {"a", "b", "a"})
            addView(name, std::make_shared<engine::Quad>(10.f, 10.f));
    }
};

/// A winged enemy's looks: names past the short-string room.
class WingLooks : public PoolObject {
public:
    WingLooks() {
        // "patrol" is a prefix of the other three names, so a lookup comparing only beginnings
        // would pick a wrong look. The longer names have 16, 17 and 20 characters.
        for (const char* name : {"patrol", "patrol-left-wing", "patrol-right-wing", "patrol-without-wings"})
            addView(name, std::make_shared<engine::Quad>(10.f, 10.f));
    }
};

} // namespace

// Three kinds of name behave differently: a known one shows its look, "invisible" clears the view
// but keeps the old state, and an unknown one clears the view and is still recorded.
TEST_F(PlayfieldUnit, ShowStateShowsOneLookAndKeepsStateForInvisible) {
    LookObject o;
    o.showState("a");
    EXPECT_EQ(o.state, "a");
    ASSERT_EQ(o.view->numChildren(), 1);
    EXPECT_EQ(o.view->getChildAt(0).get(), o.views[2].get())
        << "of two looks of one name the last entry stays";
    o.showState("invisible");
    EXPECT_EQ(o.view->numChildren(), 0);
    EXPECT_EQ(o.state, "a");
    o.showState("nothing-of-that-name");
    EXPECT_EQ(o.view->numChildren(), 0);
    EXPECT_EQ(o.state, "nothing-of-that-name");
    o.showState("b");
    EXPECT_EQ(o.view->numChildren(), 1);
    // The quad goes in at index 0, behind look "b", so the view has two children and the call
    // below takes off only the look.
    o.view->addChildAt(std::make_shared<engine::Quad>(1.f, 1.f), 0);
    o.removeAllViewChild();
    EXPECT_EQ(o.view->numChildren(), 1) << "only the last child leaves";
}

// A look asked for in play by a view of a name (a literal, part of a row's text) finds the look
// of that name; the kept state takes the name in the room its looks' names took when they were
// added, so no show allocates.
TEST_F(PlayfieldUnit, ShowStateByAViewFindsTheLookAndKeepsItsNameWithoutAllocating) {
    WingLooks o;
    // The names start at offsets 0, 18 and 39. The first two are followed by a semicolon, not a
    // terminator, so the lookup must respect the view's length.
    const std::string row = "patrol-right-wing;patrol-without-wings;patrol";
    const std::string_view all(row);
    struct Case {
        std::string_view name;
        int look; ///< index in `views`, -1: none shows
    };
    // The 20-character name comes back at the end, after the short "patrol", which shows that a
    // shorter state in between does not give up the room.
    const Case cases[] = {{all.substr(0, 17), 2},     {all.substr(18, 20), 3}, {all.substr(39), 0},
                          {"patrol-left-wing", 1},    {all.substr(0, 6), 0},   {"invisible", -1},
                          {"patrol-without-wings", 3}};
    for (const Case& c : cases) {
        // The count is read right around showState, so the string work of the test itself stays
        // out of the difference.
        const std::size_t before = support::allocationCount();
        o.showState(c.name);
        EXPECT_EQ(support::allocationCount() - before, 0u) << c.name;
        // The state is not compared here, because "invisible" leaves the previous case's name in
        // place.
        if (c.look < 0) {
            EXPECT_EQ(o.view->numChildren(), 0) << c.name;
            continue;
        }
        EXPECT_EQ(o.state, c.name);
        ASSERT_EQ(o.view->numChildren(), 1) << c.name;
        EXPECT_EQ(o.view->getChildAt(0).get(), o.views[static_cast<std::size_t>(c.look)].get()) << c.name;
    }
}

TEST_F(PlayfieldUnit, FreezeParksAndUnfreezeCopiesThePoint) {
    LookObject o;
    engine::Point p{12.f, 34.f};
    // The point has to be set before unfreeze, which moves the object to it and clears isFreeze.
    o.unfreezePoint = p;
    o.unfreeze();
    p.x = 99.f;
    EXPECT_FALSE(o.isFreeze);
    EXPECT_FLOAT_EQ(o.x(), 12.f);
    o.isCollision = true;
    o.setAlpha(0.3f);
    // Parking twice must end in the same state as parking once.
    o.freeze();
    o.freeze();
    EXPECT_TRUE(o.isFreeze);
    EXPECT_FALSE(o.isCollision);
    // Parking also undoes the alpha of 0.3, so a pooled object starts its next use opaque.
    EXPECT_FLOAT_EQ(o.alpha(), 1.f);
    EXPECT_FLOAT_EQ(o.x(), static_cast<float>(M::scaleValue(-5000)));
    EXPECT_FALSE(o.view->visible());
}

// With isJackpot set before the shot, freeze acts as a hit counter first: call one raises hitCount
// to 1 and leaves the bullet flying, call two parks it and takes it out of the collection.
TEST_F(PlayfieldUnit, AJackpotBulletPiercesOnceThenLeavesTheCollection) {
    M::isJackpot = true;
    level->bulletSpawner->spawnBullet(M::SHIP_BULLET, {200.f, 800.f});
    ASSERT_EQ(level->bulletSpawner->collection.size(), 1u);
    auto bullet = level->bulletSpawner->collection.back();
    EXPECT_TRUE(bullet->isSuperWeapon);
    bullet->freeze();
    EXPECT_FALSE(bullet->isFreeze) << "the first hit only counts";
    EXPECT_EQ(bullet->hitCount, 1);
    EXPECT_EQ(level->bulletSpawner->collection.size(), 1u);
    bullet->freeze();
    EXPECT_TRUE(bullet->isFreeze);
    EXPECT_TRUE(level->bulletSpawner->collection.empty());
}

// No time passes between the shots, so the first bullet is still in flight when it is taken again
// and its entry stands in the collection twice, at the front and at the back.
TEST_F(PlayfieldUnit, AReusedBulletHasOneFlight) {
    auto& spawner = *level->bulletSpawner;
    for (int i = 0; i < 21; ++i) // a ring of 20: the 21st shot takes the first bullet again
        spawner.spawnBullet(M::SHIP_BULLET, {100.f + static_cast<float>(i), 900.f});
    EXPECT_EQ(spawner.collection.front(), spawner.collection.back());
    Harness::get().seconds(0.2);
    auto reused = spawner.collection.back();
    EXPECT_GT(reused->y(), 0.f) << "the old flight does not carry the reused bullet";
    // By 0.45 seconds the flights are over. Removing just one entry per parked bullet would leave
    // the reused one behind.
    Harness::get().seconds(0.25);
    EXPECT_TRUE(spawner.collection.empty()) << "every occurrence leaves with the park";
}

// The count is of bullet objects, not of barrels: the double shot is one object and the quad two.
// A bomb, and an enemy kind with no factory registered, add none.
TEST_F(PlayfieldUnit, PlayerShotsTable) {
    struct Case {
        const std::string* kind;
        bool jackpot;
        std::size_t bullets;
    };
    const Case cases[] = {
        {&M::SHIP_BULLET, false, 1},
        {&M::SHIP_BULLET_DOUBLE, false, 1},
        {&M::SHIP_BULLET_TRIPLE, false, 3},
        {&M::SHIP_BULLET_QUAD, false, 2},
        {&M::SHIP_BULLET_SUPER_WEAPON_TRIPLE, true, 3},
        {&M::SHIP_BULLET_SUPER_WEAPON_QUAD, true, 2},
        {&M::SHIP_BOMB, false, 0},
        {&M::BULLET_WARRIOR_EARTH, false, 0},
    };
    for (const Case& c : cases) {
        // Empties the collection so that its size counts this case's shot alone.
        level->freezeAllBullets();
        M::isJackpot = c.jackpot;
        level->bulletSpawner->spawnBullet(*c.kind, {270.f, 800.f});
        EXPECT_EQ(level->bulletSpawner->collection.size(), c.bullets) << *c.kind;
        for (const auto& b : level->bulletSpawner->collection)
            EXPECT_EQ(b->isSuperWeapon, c.jackpot) << *c.kind;
    }
    level->freezeAllBullets();
    M::isJackpot = false;
    level->bulletSpawner->spawnBullet(M::SHIP_BULLET_QUAD, {270.f, 800.f});
    ASSERT_EQ(level->bulletSpawner->collection.size(), 2u);
    const float left = level->bulletSpawner->collection[0]->x();
    const float right = level->bulletSpawner->collection[1]->x();
    // The pair stands 80 units to either side of its middle, 160 apart before scaling. A shift
    // common to both bullets cancels out in the difference.
    EXPECT_NEAR(right - left, 2.f * static_cast<float>(M::scaleValue(80)), 0.01f);
}

TEST_F(PlayfieldUnit, EnemyKindsAreRegisteredData) {
    auto enemy = Harness::get().nextEnemy();
    // The factory hands back this very enemy, so its position can be read after the spawn.
    BulletSpawner::registerEnemyKind(M::BULLET_WARRIOR_EARTH, [enemy] { return enemy; });
    level->bulletSpawner->spawnBullet(M::BULLET_WARRIOR_EARTH, {10.f, 20.f});
    EXPECT_EQ(level->bulletSpawner->collection.size(), 1u);
    EXPECT_FLOAT_EQ(enemy->x(), 10.f) << "enemy bullets are not centred";
    // Registration is static and would outlive the level. The empty function replaces the lambda,
    // which holds the enemy, and PlayerShotsTable counts on this kind spawning nothing.
    BulletSpawner::registerEnemyKind(M::BULLET_WARRIOR_EARTH, {});
    EXPECT_TRUE(BulletSpawner::isSilentKind(M::BULLET_BOSS_SATURN));
}

// Each step goes one rung down within its own family, so super weapons stay super weapons. The
// single shot is the floor and steps to itself, and an unlisted name comes back with known false.
TEST(PlayfieldRules, WeaponLadderTable) {
    struct Case {
        const std::string* from;
        const std::string* to;
        const char* gear;
        int mode;
    };
    const Case cases[] = {
        {&M::SHIP_BULLET_QUAD, &M::SHIP_BULLET_TRIPLE, "TRIPLE FIRE", 3},
        {&M::SHIP_BULLET_TRIPLE, &M::SHIP_BULLET_DOUBLE, "DOUBLE FIRE", 2},
        {&M::SHIP_BULLET_DOUBLE, &M::SHIP_BULLET, "", 1},
        {&M::SHIP_BULLET, &M::SHIP_BULLET, "", 1},
        {&M::SHIP_BULLET_SUPER_WEAPON_QUAD, &M::SHIP_BULLET_SUPER_WEAPON_TRIPLE, "TRIPLE FIRE", 3},
        {&M::SHIP_BULLET_SUPER_WEAPON_DOUBLE, &M::SHIP_BULLET_SUPER_WEAPON, "", 1},
    };
    for (const Case& c : cases) {
        const auto step = WeaponLadder::stepDown(*c.from);
        EXPECT_EQ(step.bullet, *c.to) << *c.from;
        EXPECT_EQ(step.gear, c.gear) << *c.from;
        // The mode column unfolds into flags: 3 means only tripleFire, 2 only doubleFire, 1
        // neither. No step down can end on quad.
        EXPECT_EQ(step.doubleFire, c.mode == 2);
        EXPECT_EQ(step.tripleFire, c.mode == 3);
        EXPECT_FALSE(step.quadFire);
    }
    EXPECT_FALSE(WeaponLadder::stepDown("SOMETHING").known);
}

// Six digits are a minimum width, not a limit, so 1234567 keeps all seven. For the percentage, 1
// of 200 is 0.5 and becomes 1, while -1 stays distinct from a real 0 percent.
TEST(PlayfieldRules, ScoreTextAndPercentage) {
    EXPECT_EQ(ScoreCounter::format(0), "000000");
    EXPECT_EQ(ScoreCounter::format(40), "000040");
    EXPECT_EQ(ScoreCounter::format(123456), "123456");
    EXPECT_EQ(ScoreCounter::format(1234567), "1234567");
    EXPECT_EQ(ScoreCounter::percentageOf(50, 0.0), -1) << "no target: no percentage";
    EXPECT_EQ(ScoreCounter::percentageOf(50, 200.0), 25);
    EXPECT_EQ(ScoreCounter::percentageOf(1, 200.0), 1) << "halves round up";
}

// Both sides of each threshold are tried: 90 and up gives autofire, 50 to 89 double, 20 to 49
// triple, and 0 to 19 quad.
TEST(PlayfieldRules, EndlessUpgradeRoll) {
    EXPECT_EQ(AEnemy::upgradeForRoll(100), M::SHIP_AUTOFIRE);
    EXPECT_EQ(AEnemy::upgradeForRoll(90), M::SHIP_AUTOFIRE);
    EXPECT_EQ(AEnemy::upgradeForRoll(89), M::SHIP_BULLET_DOUBLE);
    EXPECT_EQ(AEnemy::upgradeForRoll(50), M::SHIP_BULLET_DOUBLE);
    EXPECT_EQ(AEnemy::upgradeForRoll(49), M::SHIP_BULLET_TRIPLE);
    EXPECT_EQ(AEnemy::upgradeForRoll(20), M::SHIP_BULLET_TRIPLE);
    EXPECT_EQ(AEnemy::upgradeForRoll(19), M::SHIP_BULLET_QUAD);
    EXPECT_EQ(AEnemy::upgradeForRoll(0), M::SHIP_BULLET_QUAD);
}

TEST_F(PlayfieldUnit, RouteStepsMoveRelativeAndRejoinTheFormation) {
    auto enemy = std::static_pointer_cast<playfield::TestEnemy>(level->enemiesCollection_squadron_1.back());
    // Read while the enemy is still in the squadron container; once it is removed, that
    // container's offset no longer enters the result.
    const engine::Point global = enemy->localToGlobal({0.f, 0.f});
    level->squadron_1_container->removeChild(enemy.get());
    level->squadron_1_separate_container->addChild(enemy);
    enemy->setX(global.x);
    enemy->setY(global.y);
    enemy->inSquadron = false;
    enemy->attack1_start();
    // Long enough for the first step, which goes 20 units right and 20 up from the start point,
    // not to a fixed place.
    Harness::get().seconds(0.05);
    EXPECT_NEAR(enemy->x(), global.x + M::scaleValue(20), 1.0);
    EXPECT_NEAR(enemy->y(), global.y - M::scaleValue(20), 1.0);
    Harness::get().seconds(3.0);
    EXPECT_EQ(enemy->fired, 1) << "the last step fires with chance 1";
    // The enemy is handed back to the squadron container first; its slot is checked after three
    // more seconds, which leave time for the way back.
    EXPECT_EQ(enemy->parent(), level->squadron_1_container.get());
    Harness::get().seconds(3.0);
    EXPECT_TRUE(enemy->inSquadron);
    EXPECT_NEAR(enemy->x(), enemy->unfreezePoint.x, 0.5);
}

// The kill comes 0.1 seconds into the route, so later steps are still pending when destroy is
// called.
TEST_F(PlayfieldUnit, ARouteStopsWhenItsEnemyIsKilled) {
    auto enemy = std::static_pointer_cast<playfield::TestEnemy>(level->enemiesCollection_squadron_1.back());
    level->squadron_1_container->removeChild(enemy.get());
    level->squadron_1_separate_container->addChild(enemy);
    enemy->inSquadron = false;
    enemy->attack1_start();
    Harness::get().seconds(0.1);
    enemy->isCollision = true;
    enemy->destroy();
    // Taken right after the kill: a route still running would move the enemy away from this point
    // in the next 0.1 seconds.
    const float x = enemy->x(), y = enemy->y();
    Harness::get().seconds(0.1);
    EXPECT_EQ(enemy->state, "explosion");
    EXPECT_FLOAT_EQ(enemy->x(), x);
    EXPECT_FLOAT_EQ(enemy->y(), y);
    Harness::get().seconds(0.5);
    EXPECT_TRUE(enemy->isFreeze) << "parked at the explosion's end";
    // The shot belongs to the route's last step, so zero shows that the rest of the route was
    // dropped.
    EXPECT_EQ(enemy->fired, 0);
}

// Time grows with distance in object heights: ten heights at 0.1 seconds each, times the factor
// 1.5, give 1.5 seconds whatever the enemy's size. A step without a tween yields -1 instead of a
// duration.
TEST_F(PlayfieldUnit, RouteTimeFromDistance) {
    auto enemy = std::static_pointer_cast<playfield::TestEnemy>(level->enemiesCollection_squadron_1.back());
    RouteTime t = route::fromDistance(1.5f);
    const double time = RoutePlayer::resolveTime(t, 0.f, 10.f * enemy->objectHeight, *enemy);
    EXPECT_NEAR(time, 10 * 0.1 * 1.5, 1e-9);
    EXPECT_EQ(RoutePlayer::resolveTime(route::noTween(), 1.f, 1.f, *enemy), -1.0);
}

TEST_F(PlayfieldUnit, TheHundredthExplodingKillAwardsASilverChest) {
    // From 98 the first kill makes 99 and awards nothing; the second makes 100 and awards the
    // chest.
    M::killedEnemiesCount = 98;
    auto a = level->enemiesCollection_squadron_1[0];
    auto b = level->enemiesCollection_squadron_1[1];
    a->destroy();
    EXPECT_EQ(PlayFieldLinks::calls().silverChest, 0);
    b->destroy();
    EXPECT_EQ(PlayFieldLinks::calls().silverChest, 1);
    // A removal without explosion is not a kill, so the counter stays at 100.
    level->enemiesCollection_squadron_1[2]->destroyWithoutExplosion();
    EXPECT_EQ(M::killedEnemiesCount, 100);
}
