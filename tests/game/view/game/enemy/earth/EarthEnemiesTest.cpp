// Earth's enemies and bullets: the winged enemy's hit model, a bullet handed out again in
// flight, and the meteor shower's timeline with its planet end and its fallback completion.
#include "game/view/game/stage/earth/EarthFixture.h"

#include "game/view/game/stage/LevelHits.h"
#include "game/view/game/stage/earth/Level5.h"
#include "game/view/game/stage/earth/Level6.h"

#include "engine/display/MovieClip.h"

using namespace earth_test;

namespace {
class EarthEnemies : public EarthTest {
protected:
    /// An enemy bullet on the ship, through the levels' own hit rule.
    static void hitShip(AStage& level) {
        if (!AssetModel_Earth::IS_Bullet_Warrior)
            AssetModel_Earth::initialize_Bullet_Warrior_Pool(2);
        auto shot = AssetModel_Earth::get_Bullet_Warrior();
        shot->unfreeze();
        ASSERT_TRUE(LevelHits::enemyBulletOnShip(level, *shot, level.shipBounds));
    }
    /// Steps frames until the clock shows `second`, then `after` seconds more, with the ship
    /// kept out of the meteorites' way while it is in play: above the top edge, as the aimed
    /// ones start right above it.
    void runTo(AStage& level, int second, double after) {
        for (int i = 0; i < 60 * 40 && level.seconds < second; ++i)
            frameAside(level);
        ASSERT_EQ(level.seconds, second);
        for (int i = 0; i < static_cast<int>(after * 60.0 + 0.5); ++i)
            frameAside(level);
    }
    void frameAside(AStage& level) {
        if (level.doCollisions) {
            level.ship->setX(-units(3000));
            level.ship->setY(-units(3000));
        }
        h().frames(1);
    }
};
} // namespace

TEST_F(EarthEnemies, WingTableAndCentreBand) {
    auto level = makeLevel<earth::Level5>();
    shipAside();
    auto w = AssetModel_Earth::get_Warrior_3();
    w->unfreezePoint = {units(300), units(500)};
    w->unfreeze();
    w->showState("patrol");
    level->wrapperMiddle->addChild(w);
    w->disableWing(earth::Warrior_3::LEFT_WING);
    EXPECT_EQ(w->state, "patrol-right-wing");
    w->disableWing(earth::Warrior_3::LEFT_WING);
    EXPECT_EQ(w->state, "patrol-right-wing") << "two hits on one side take one wing";
    w->disableWing(earth::Warrior_3::RIGHT_WING);
    EXPECT_EQ(w->state, "patrol-without-wings");
    w->freeze();
    EXPECT_TRUE(w->isLeftWing() && w->isRightWing()) << "a parked warrior gets both wings back";

    // The centre band: c +- 10 units on the bullet's left edge, both ends included.
    struct Case {
        float offsetUnits;
        bool bonus;
    };
    for (const Case& c :
         {Case{9.9f, true}, Case{-9.9f, true}, Case{10.5f, false}, Case{-10.5f, false}, Case{0.f, true}}) {
        auto enemy = AssetModel_Earth::get_Warrior_3();
        enemy->unfreezePoint = {units(300), units(500)};
        enemy->unfreeze();
        enemy->showState("patrol");
        level->wrapperMiddle->addChild(enemy);
        level->enemiesCollection_squadron_2.push_back(enemy);
        const int kills = level->killedEnemiesCount_squadron_2;
        const int score = ModelLocator::score;
        PoolObject probe;
        level->wrapperMiddle->addChild(std::shared_ptr<PoolObject>(&probe, [](PoolObject*) {}));
        probe.setX(enemy->x() + enemy->objectWidth / 2.f + units(c.offsetUnits));
        probe.setY(enemy->y());
        enemy->isCollision = true;
        enemy->checkHit(probe);
        probe.removeFromParent();
        SCOPED_TRACE(c.offsetUnits);
        EXPECT_EQ(level->killedEnemiesCount_squadron_2 - kills, c.bonus ? 1 : 0);
        EXPECT_EQ(ModelLocator::score - score, c.bonus ? 300 : 20);
        enemy->freeze();
        level->removeEnemy(enemy.get());
    }
}

TEST_F(EarthEnemies, ABulletHandedOutAgainInFlightFliesOnceAndStandsOnce) {
    auto level = makeLevel<earth::Level5>();
    shipAside();
    level->isShieldActive = true;
    for (int i = 0; i < 6; ++i) // a pool of 5: the sixth shot re-hands the first bullet
        level->bulletSpawner->spawnBullet(ModelLocator::BULLET_WARRIOR_3_EARTH,
                                          {units(100 + 100 * i), units(100)});
    int entries = 0;
    for (const auto& b : level->bulletSpawner->collection)
        entries += b.get() == AssetModel_Earth::Bullet_Warrior_3_Pool.objects[4].get() ? 1 : 0;
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(level->bulletSpawner->collection.size(), 5u);
    // Its flight is the new one: 2 screen heights in 4 s from the new muzzle.
    h().seconds(3.9);
    EXPECT_FALSE(AssetModel_Earth::Bullet_Warrior_3_Pool.objects[4]->isFreeze);
    h().seconds(0.2);
    EXPECT_TRUE(AssetModel_Earth::Bullet_Warrior_3_Pool.objects[4]->isFreeze);
    for (const auto& b : level->bulletSpawner->collection)
        EXPECT_NE(b.get(), AssetModel_Earth::Bullet_Warrior_3_Pool.objects[4].get())
            << "a parked bullet left the collection";
}

TEST_F(EarthEnemies, MeteorShowerSpawnsThirtyAndEndsOnMars) {
    auto level = makeLevel<earth::Level6>();
    shipAside();
    level->isShieldActive = true;
    const bool chestBefore = SharedObjectModel::is_chest_awarded_from_complete_earth();
    for (int i = 0; i < 60 * 30 && PlayFieldLinks::calls().lastState.empty(); ++i)
        h().frames(1);
    EXPECT_EQ(level->spawned(), 30);
    EXPECT_EQ(PlayFieldLinks::calls().lastState, ModelLocator::APP_STATE_MARS);
    EXPECT_TRUE(SharedObjectModel::is_Mars_reveal());
    EXPECT_TRUE(SharedObjectModel::is_chest_awarded_from_complete_earth());
    EXPECT_EQ(PlayFieldLinks::calls().silverChest, chestBefore ? 0 : 1);
}

// A ship down at second 19 skips the timed completion; the fallback after second 25 then asks
// on every tick, the ship's explosion included. With a life left the tick after 25 ends the level
// at once, mid-explosion; with the last life gone it waits, and the explosion's end brings the
// game over.
TEST_F(EarthEnemies, MeteorShowerFallbackUnderAnExplodingShipWaitsOnlyWithNoLifeLeft) {
    struct Case {
        int livesAtSecondHit;
        std::string endState;
        bool atTheTick; ///< ended by the tick after 25, under the explosion
    };
    for (const Case& c :
         {Case{2, ModelLocator::APP_STATE_MARS, true}, Case{1, ModelLocator::APP_STATE_GAME_OVER, false}}) {
        SCOPED_TRACE(c.endState);
        ModelLocator::lives = 3;
        ModelLocator::isGameOver = false;
        PlayFieldLinks::calls() = {};
        auto level = makeLevel<earth::Level6>();
        runTo(*level, 18, 0.5);
        hitShip(*level);
        for (int i = 0; i < 60 * 5 && !(level->repeat && level->doCollisions); ++i)
            h().frames(1);
        ASSERT_TRUE(level->doCollisions) << "no restart after the first loss";
        EXPECT_EQ(level->seconds, 19) << "the clock comes back with the tick of 19 spent under the explosion";
        EXPECT_TRUE(PlayFieldLinks::calls().lastState.empty());

        ModelLocator::lives = c.livesAtSecondHit;
        runTo(*level, 25, 0.5);
        hitShip(*level);
        for (int i = 0; i < 60 * 2 && level->customSeconds() < 26; ++i)
            h().frames(1);
        ASSERT_EQ(level->customSeconds(), 26);
        ASSERT_TRUE(level->_shipExplosion->visible()) << "the tick after 25 falls within the explosion";
        EXPECT_EQ(level->isStageComplete, c.atTheTick);
        EXPECT_EQ(PlayFieldLinks::calls().lastState.empty(), !c.atTheTick);

        for (int i = 0; i < 60 * 10 && PlayFieldLinks::calls().lastState.empty(); ++i)
            frameAside(*level);
        EXPECT_EQ(PlayFieldLinks::calls().lastState, c.endState);
        EXPECT_EQ(PlayFieldLinks::calls().states, 1);
        EXPECT_EQ(ModelLocator::lives, c.livesAtSecondHit - 1);
    }
    ModelLocator::isGameOver = false;
}
