// The Uranus asset model's own pools: a pool of twenty and the shared meteorites at the sizes the
// stream levels ask for, and a level group built again while the meteorites stay. The contract
// every planet's pools keep is PlanetPoolsTest's.
#include "game/view/game/stage/uranus/UranusFixture.h"

using namespace uranus_test;

namespace {
class UranusPools : public UranusTest {};
} // namespace

TEST_F(UranusPools, RequestTwentyOneFromAPoolOfTwentyIsRequestOneAgain) {
    A::initialize_Bullet_Warrior_2_Pool(20);
    A::initialize_Meteorite_Pool(40);
    auto first = A::get_Bullet_Warrior_2();
    for (int i = 2; i <= 20; ++i)
        EXPECT_NE(A::get_Bullet_Warrior_2(), first) << i;
    EXPECT_EQ(A::get_Bullet_Warrior_2(), first) << "request 21";
    EXPECT_EQ(A::Bullet_Warrior_2_Pool.current, first);
    auto rock = A::get_Meteorite();
    for (int i = 2; i <= 40; ++i)
        A::get_Meteorite();
    EXPECT_EQ(A::get_Meteorite(), rock) << "request 41";
    for (int i = 42; i <= 80; ++i)
        A::get_Meteorite();
    EXPECT_EQ(A::get_Meteorite(), rock) << "request 81";
}

TEST_F(UranusPools, ALevelGroupBuiltAgainReplacesThePoolAndLetsGoOfTheOldObjects) {
    auto level = testLevel();
    // Level 1's group, then Level 3's: the second Bullet_Warrior_2 pool replaces the first.
    A::initialize_Warrior_2_Pool(40);
    A::initialize_Bullet_Warrior_2_Pool(20);
    A::initialize_Meteorite_Pool(40);
    level->bulletSpawner->spawnBullet(ModelLocator::BULLET_WARRIOR_2_URANUS, {units(100), units(100)});
    std::weak_ptr<PoolObject> falling = level->bulletSpawner->collection.back();
    auto rock = A::get_Meteorite();
    rock->unfreeze();
    level->squadron_1_container->addChild(rock);
    std::weak_ptr<PlanetMeteorite> oldRock = rock;
    rock.reset();
    A::initialize_Warrior_3_Pool(40);
    A::initialize_Bullet_Warrior_2_Pool(20);
    EXPECT_TRUE(falling.expired()) << "the old bullet left the bullet collection";
    EXPECT_FALSE(oldRock.expired()) << "the meteorites are shared, not rebuilt";
    for (const char* kind : {"Warrior_2", "Warrior_3", "Meteorite"})
        EXPECT_EQ(A::sizeOf(kind), 40u) << kind;
    EXPECT_EQ(A::sizeOf("Bullet_Warrior_2"), 20u);
    EXPECT_EQ(A::sizeOf("Bullet_Warrior"), 0u);
    A::initialize_Meteorite_Pool(40);
    EXPECT_TRUE(oldRock.expired()) << "a rebuilt pool takes its old objects off the display";
}
