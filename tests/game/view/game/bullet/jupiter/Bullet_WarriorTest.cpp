// The Jupiter enemy bullet: its look, the 5.6 s flight of two screen heights, and a bullet
// handed out again in flight starting one new flight.
#include "game/view/game/stage/jupiter/JupiterFixture.h"

#include <algorithm>

using namespace jupiter_test;

namespace {
class JupiterBullet : public JupiterTest {};
} // namespace

TEST_F(JupiterBullet, TheBulletFliesTwoScreenHeightsIn5_6SecondsAndOnceWhenHandedOutAgain) {
    auto level = testLevel();
    level->isShieldActive = true;
    AssetModel_Jupiter::initialize_Bullet_Warrior_Pool(2);
    EXPECT_DOUBLE_EQ(AssetModel_Jupiter::Bullet_Warrior_Pool.objects[0]->speed(), 2.8);
    auto& spawner = *level->bulletSpawner;
    spawner.spawnBullet(ModelLocator::BULLET_WARRIOR_JUPITER, {units(100), units(100)});
    auto b = spawner.collection.back();
    EXPECT_EQ(b->id, ModelLocator::BULLET_WARRIOR_JUPITER);
    EXPECT_NEAR(b->objectHeight, units(30), 0.01f);
    EXPECT_FALSE(b->quadBounds);
    EXPECT_GE(b->objectWidth, units(20)) << "wide enough to read on a small screen";
    h().seconds(2.8);
    EXPECT_NEAR(b->y(), units(100) + ModelLocator::landscapeHeight, 4.f);
    spawner.spawnBullet(ModelLocator::BULLET_WARRIOR_JUPITER, {units(200), units(100)});
    h().seconds(1.0);
    // The pool of two hands the first one out again while it flies.
    spawner.spawnBullet(ModelLocator::BULLET_WARRIOR_JUPITER, {units(700), units(50)});
    EXPECT_EQ(std::count(spawner.collection.begin(), spawner.collection.end(), b), 1);
    EXPECT_FLOAT_EQ(b->x(), units(700));
    h().seconds(2.0); // past the end of its first flight
    EXPECT_FALSE(b->isFreeze);
    h().seconds(3.7);
    EXPECT_TRUE(b->isFreeze);
}
