// Uranus's two enemy bullets: their kinds, looks and straight falls of two screen heights in
// 4.8 s, the flight's end parking them out of the bullet collection, and a bullet handed out
// again in flight starting one new flight that no old flight cuts short.
#include "game/view/game/stage/uranus/UranusFixture.h"

#include <algorithm>

using namespace uranus_test;

namespace {
class UranusBullets : public UranusTest {};

struct Row {
    const std::string* kind;
    void (*build)(unsigned);
    double (*speed)(); ///< the flight time of the pool's first bullet
};
} // namespace

TEST_F(UranusBullets, BothFallTwoScreenHeightsIn4p8SecondsAndOnceWhenHandedOutAgain) {
    for (const Row& row : {Row{&ModelLocator::BULLET_WARRIOR_URANUS, A::initialize_Bullet_Warrior_Pool,
                               [] { return A::Bullet_Warrior_Pool.objects[0]->speed(); }},
                           Row{&ModelLocator::BULLET_WARRIOR_2_URANUS, A::initialize_Bullet_Warrior_2_Pool,
                               [] { return A::Bullet_Warrior_2_Pool.objects[0]->speed(); }}}) {
        SCOPED_TRACE(*row.kind);
        auto level = testLevel();
        level->isShieldActive = true;
        shipAside();
        row.build(1);
        EXPECT_DOUBLE_EQ(row.speed(), 2.4);
        auto& spawner = *level->bulletSpawner;
        spawner.spawnBullet(*row.kind, {units(100), units(100)});
        ASSERT_FALSE(spawner.collection.empty());
        auto b = spawner.collection.back();
        EXPECT_EQ(b->id, *row.kind);
        EXPECT_EQ(b->state, "patrol");
        EXPECT_NEAR(b->objectHeight, units(30), 0.01f);
        EXPECT_FALSE(b->quadBounds);
        h().seconds(2.4);
        EXPECT_NEAR(b->y(), units(100) + ModelLocator::landscapeHeight, 4.f) << "half way: one screen height";
        EXPECT_FLOAT_EQ(b->x(), units(100)) << "nothing moves it sideways";
        h().seconds(2.4 + 2.0 / 60.0);
        EXPECT_TRUE(b->isFreeze);
        EXPECT_EQ(std::count(spawner.collection.begin(), spawner.collection.end(), b), 0);

        // Handed out again 1 s into a flight: one entry, one flight from the new muzzle.
        spawner.spawnBullet(*row.kind, {units(200), units(100)});
        h().seconds(1.0);
        spawner.spawnBullet(*row.kind, {units(700), units(50)});
        EXPECT_EQ(std::count(spawner.collection.begin(), spawner.collection.end(), b), 1);
        EXPECT_FLOAT_EQ(b->x(), units(700));
        EXPECT_NEAR(b->y(), units(50), 1.f);
        h().seconds(3.8 + 0.3); // past the end the first flight would have had
        EXPECT_FALSE(b->isFreeze) << "the old flight no longer parks it";
        h().seconds(1.0);
        EXPECT_TRUE(b->isFreeze);
        h().endLevel();
    }
}
