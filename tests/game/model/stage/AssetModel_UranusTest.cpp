// The Uranus asset model: the ten cyclic pools and their flags, the bullet kinds it registers,
// a rebuilt pool releasing the old one's objects, and the purge that both Uranus controllers run.
#include "game/view/game/stage/uranus/UranusFixture.h"

#include <functional>

using namespace uranus_test;

namespace {

class UranusPools : public UranusTest {};

struct Kind {
    const char* name;
    bool* flag;
    std::function<void(unsigned)> build;
    std::function<PoolObject*()> get;
    std::function<const void*(unsigned)> at;
    bool parkedWhenMade;
};

#define URANUS_KIND(K, parked)                                                                               \
    Kind {                                                                                                   \
#K, &A::IS_##K, A::initialize_##K##_Pool, [] { return static_cast<PoolObject*>(A::get_##K().get()); }, \
            [](unsigned i) { return static_cast<const void*>(A::K##_Pool.objects[i].get()); }, parked     \
    }

std::vector<Kind> kinds() {
    return {
        URANUS_KIND(Warrior_1, true),       URANUS_KIND(Warrior_2, true),
        URANUS_KIND(Warrior_3, true),       URANUS_KIND(Warrior_4, true),
        URANUS_KIND(Warrior_5, true),       URANUS_KIND(Bomb, true),
        URANUS_KIND(Meteorite, true),       URANUS_KIND(MeteoriteBlue, true),
        URANUS_KIND(Bullet_Warrior, false), URANUS_KIND(Bullet_Warrior_2, false),
    };
}

} // namespace

TEST_F(UranusPools, EveryPoolHandsOutFromTheLastDownAndWraps) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        EXPECT_FALSE(*k.flag);
        k.build(4);
        EXPECT_TRUE(*k.flag);
        EXPECT_EQ(A::sizeOf(k.name), 4u);
        PoolObject* first = k.get();
        EXPECT_EQ(first, k.at(3));
        EXPECT_TRUE(first->isFreeze);
        k.get();
        k.get();
        EXPECT_EQ(k.get(), k.at(0));
        EXPECT_EQ(k.get(), first) << "the fifth hand-out is the first again";
    }
    for (const auto& kind : {ModelLocator::BULLET_WARRIOR_URANUS, ModelLocator::BULLET_WARRIOR_2_URANUS})
        EXPECT_TRUE(BulletSpawner::isEnemyKindRegistered(kind)) << kind;
}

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
    std::weak_ptr<uranus::Meteorite> oldRock = rock;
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

TEST_F(UranusPools, PurgeEmptiesEveryPoolAndTheManagerAndMayRunAgainWithNone) {
    for (const Kind& k : kinds())
        k.build(2);
    A::purge();
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        EXPECT_FALSE(*k.flag);
        EXPECT_EQ(A::sizeOf(k.name), 0u);
        EXPECT_THROW(k.get(), std::logic_error);
    }
    EXPECT_FALSE(A::AM);
    for (const auto& kind : {ModelLocator::BULLET_WARRIOR_URANUS, ModelLocator::BULLET_WARRIOR_2_URANUS})
        EXPECT_FALSE(BulletSpawner::isEnemyKindRegistered(kind)) << kind;
    EXPECT_NO_THROW(A::purge()) << "purged twice, with no manager";
    EXPECT_NO_THROW(A::purge());
    for (const Kind& k : kinds())
        EXPECT_THROW(k.build(1), std::logic_error) << k.name << ": no pool without the art";
    // The next entry loads the art again and builds what it asks for.
    loadArt();
    A::initialize_Warrior_4_Pool(40);
    EXPECT_TRUE(A::IS_Warrior_4);
    EXPECT_FALSE(A::IS_Warrior_5);
}

TEST_F(UranusPools, ParkingWithNoStageOnlyParks) {
    h().endLevel();
    ASSERT_FALSE(PlayFieldLinks::stage());
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        k.build(1);
        PoolObject* o = k.get();
        o->unfreeze();
        EXPECT_NO_THROW(o->freeze());
        EXPECT_TRUE(o->isFreeze);
    }
}
