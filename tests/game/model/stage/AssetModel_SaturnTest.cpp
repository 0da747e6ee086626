// The Saturn asset model: the nine cyclic pools and their flags, the bullet kinds it registers,
// a rebuilt pool releasing the old one's objects (nothing still holds them), and the purge.
#include "game/view/game/stage/saturn/SaturnFixture.h"

#include <functional>

using namespace saturn_test;

namespace {

class SaturnPools : public SaturnTest {};

struct Kind {
    const char* name;
    bool* flag;
    std::function<void(unsigned)> build;
    std::function<PoolObject*()> get;
    std::function<const void*(unsigned)> at;
    bool parkedWhenMade;
};

#define SATURN_KIND(K, parked)                                                                               \
    Kind {                                                                                                   \
#K, &A::IS_##K, A::initialize_##K##_Pool, [] { return static_cast<PoolObject*>(A::get_##K().get()); }, \
            [](unsigned i) { return static_cast<const void*>(A::K##_Pool.objects[i].get()); }, parked     \
    }

std::vector<Kind> kinds() {
    return {
        SATURN_KIND(Warrior_1, true),
        SATURN_KIND(Warrior_2, true),
        SATURN_KIND(Warrior_3, true),
        SATURN_KIND(Warrior_4, true),
        SATURN_KIND(Boss, true),
        SATURN_KIND(Meteorite, true),
        SATURN_KIND(Bullet_Warrior, false),
        SATURN_KIND(Bullet_Warrior_2, false),
        SATURN_KIND(Bullet_Boss, false),
    };
}

} // namespace

TEST_F(SaturnPools, EveryPoolHandsOutFromTheLastDownAndWraps) {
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
    for (const auto& kind : {ModelLocator::BULLET_WARRIOR_SATURN, ModelLocator::BULLET_WARRIOR_2_SATURN,
                             ModelLocator::BULLET_BOSS_SATURN})
        EXPECT_TRUE(BulletSpawner::isEnemyKindRegistered(kind)) << kind;
}

TEST_F(SaturnPools, TheBossPoolOfOneAlwaysHandsOutTheSameBoss) {
    A::initialize_Boss_Pool(1);
    auto boss = A::get_Boss();
    EXPECT_EQ(A::get_Boss(), boss);
    EXPECT_EQ(A::get_Boss(), boss);
}

TEST_F(SaturnPools, ARebuiltPoolLetsGoOfTheOldObjectsEvenOnTheDisplay) {
    auto level = testLevel();
    A::initialize_Warrior_1_Pool(27);
    A::initialize_Bullet_Warrior_Pool(20);
    // A bullet still falling and a warrior still in its container when the next level rebuilds.
    level->bulletSpawner->spawnBullet(ModelLocator::BULLET_WARRIOR_SATURN, {units(100), units(100)});
    std::weak_ptr<PoolObject> bullet = level->bulletSpawner->collection.back();
    auto w = A::get_Warrior_1();
    w->unfreeze();
    level->squadron_1_container->addChild(w);
    std::weak_ptr<saturn::Warrior_1> warrior = w;
    w.reset();

    A::initialize_Warrior_1_Pool(27);
    A::initialize_Bullet_Warrior_Pool(20);
    EXPECT_TRUE(warrior.expired()) << "the old warrior left its container";
    EXPECT_TRUE(bullet.expired()) << "the old bullet left the bullet collection";
    EXPECT_EQ(A::sizeOf("Bullet_Warrior"), 20u);
}

TEST_F(SaturnPools, PurgeEmptiesEveryPoolAndTheManager) {
    for (const Kind& k : kinds())
        k.build(2);
    A::purge();
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        EXPECT_FALSE(*k.flag);
        EXPECT_THROW(k.get(), std::logic_error);
    }
    EXPECT_FALSE(A::AM);
    EXPECT_FALSE(BulletSpawner::isEnemyKindRegistered(ModelLocator::BULLET_BOSS_SATURN));
    EXPECT_NO_THROW(A::purge());
    for (const Kind& k : kinds())
        EXPECT_THROW(k.build(1), std::logic_error) << k.name << ": no pool without the art";
}
