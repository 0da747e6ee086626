// Saturn's enemy bullets: the two warrior bullets' looks and falls of two screen heights, the
// boss bullet's one shared flight time, its drift and fade, and every kind handed out again in
// flight starting one new flight (no old flight parks it early).
#include "game/view/game/stage/saturn/SaturnFixture.h"

#include <algorithm>
#include <cmath>

using namespace saturn_test;

namespace {
class SaturnBullets : public SaturnTest {};

// What differs between the two warrior bullets. The kind is a pointer to the ModelLocator string,
// and speed is the time for one screen height, so a whole flight lasts twice that.
struct WarriorBullet {
    const std::string* kind;
    void (*build)(unsigned);
    double speed;
};
} // namespace

TEST_F(SaturnBullets, WarriorBulletsFallTwoScreenHeightsAndOnceWhenHandedOutAgain) {
    for (const WarriorBullet& row :
         {WarriorBullet{&ModelLocator::BULLET_WARRIOR_SATURN, A::initialize_Bullet_Warrior_Pool, 2.6},
          WarriorBullet{&ModelLocator::BULLET_WARRIOR_2_SATURN, A::initialize_Bullet_Warrior_2_Pool, 2.3}}) {
        SCOPED_TRACE(*row.kind);
        auto level = testLevel();
        level->isShieldActive = true;
        // A pool of two makes the third spawn below return the first bullet while it is still
        // flying.
        row.build(2);
        auto& spawner = *level->bulletSpawner;
        spawner.spawnBullet(*row.kind, {units(100), units(100)});
        auto b = spawner.collection.back();
        EXPECT_EQ(b->id, *row.kind);
        EXPECT_NEAR(b->objectHeight, units(30), 0.01f);
        EXPECT_FALSE(b->quadBounds);
        h().seconds(row.speed);
        // Half the flight time gives half the distance: after 2.6 of 5.2 seconds the bullet is one
        // screen height below its muzzle.
        EXPECT_NEAR(b->y(), units(100) + ModelLocator::landscapeHeight, 4.f);
        EXPECT_FLOAT_EQ(b->x(), units(100));
        // Takes the pool's other bullet, so the first is next in turn.
        spawner.spawnBullet(*row.kind, {units(200), units(100)});
        h().seconds(1.0);
        spawner.spawnBullet(*row.kind, {units(700), units(50)});
        // The reused bullet was already in the collection; a second entry would have it handled
        // twice.
        EXPECT_EQ(std::count(spawner.collection.begin(), spawner.collection.end(), b), 1);
        EXPECT_FLOAT_EQ(b->x(), units(700));
        EXPECT_NEAR(b->y(), units(50), 1.f) << "the new flight starts at the new muzzle";
        // The first flight has run speed + 1.0 seconds, so this wait ends 0.3 past its end. For
        // 2.6 it is 1.9 seconds: 3.6 + 1.9 = 5.5, against 5.2 for a flight, while the new flight
        // is only 1.9 seconds old.
        h().seconds(row.speed * 2 - row.speed - 1.0 + 0.3); // past the end of the first flight
        EXPECT_FALSE(b->isFreeze) << "the old flight no longer parks it";
        // A whole further flight time is sure to pass the new flight's end.
        h().seconds(row.speed * 2);
        EXPECT_TRUE(b->isFreeze);
        // Closes this level before the next row of the table builds its own.
        h().endLevel();
    }
}

TEST_F(SaturnBullets, BossBulletsShareOneFlightTimeDriftAndFadeIn) {
    auto level = testLevel();
    level->isShieldActive = true;
    A::initialize_Bullet_Boss_Pool(80);
    const double speed = Bullet_Boss::SPEED;
    EXPECT_GE(speed, 2.0);
    EXPECT_LT(speed, 4.0);
    auto& spawner = *level->bulletSpawner;
    spawner.spawnBullet(ModelLocator::BULLET_BOSS_SATURN, {units(800), units(100)});
    auto b = spawner.collection.back();
    EXPECT_EQ(b->id, ModelLocator::BULLET_BOSS_SATURN);
    EXPECT_NEAR(b->objectHeight, units(40), 0.01f);
    EXPECT_FLOAT_EQ(b->alpha(), 0.5f);
    // Unlike the warrior bullets, the boss bullet's whole flight lasts SPEED, not twice that, and
    // covers about one screen height.
    h().seconds(speed - 0.05);
    EXPECT_FALSE(b->isFreeze);
    EXPECT_NEAR(b->y(), units(100) + ModelLocator::landscapeHeight, 6.f);
    // The drift may go to either side, so only its size is checked: 150 units by the end.
    EXPECT_NEAR(std::abs(b->x() - units(800)), units(150), 2.f);
    EXPECT_NEAR(b->alpha(), 1.f, 0.02f);
    // Moves from 0.05 seconds before the end to 0.05 after it, which pins the moment of parking.
    h().seconds(0.1);
    EXPECT_TRUE(b->isFreeze);
    EXPECT_EQ(std::count(spawner.collection.begin(), spawner.collection.end(), b), 0);
}

TEST_F(SaturnBullets, ABossBulletHandedOutAgainInFlightStartsOneNewFlight) {
    auto level = testLevel();
    level->isShieldActive = true;
    // With a single bullet in the pool, the second spawn must return the one in flight.
    A::initialize_Bullet_Boss_Pool(1);
    auto& spawner = *level->bulletSpawner;
    spawner.spawnBullet(ModelLocator::BULLET_BOSS_SATURN, {units(800), units(100)});
    auto b = spawner.collection.back();
    h().seconds(Bullet_Boss::SPEED / 2);
    spawner.spawnBullet(ModelLocator::BULLET_BOSS_SATURN, {units(400), units(200)});
    EXPECT_EQ(std::count(spawner.collection.begin(), spawner.collection.end(), b), 1);
    // The fade starts over with the new flight, although the bullet was already partly faded in.
    EXPECT_FLOAT_EQ(b->alpha(), 0.5f);
    h().seconds(Bullet_Boss::SPEED / 2 + 0.1);
    EXPECT_FALSE(b->isFreeze) << "the first flight's end does not park the second";
    // The drift is measured from the new muzzle at 400; a leftover movement from the first flight,
    // around 800, would pull it out of this range.
    EXPECT_LT(std::abs(b->x() - units(400)), units(151));
    h().seconds(Bullet_Boss::SPEED / 2);
    EXPECT_TRUE(b->isFreeze);
}
