// The Jupiter asset model: the cyclic hand-out, the flags, the bullet kind it registers, and a
// purge that frees whatever exists, with or without the asset manager, as often as it is called.
#include "game/view/game/stage/jupiter/JupiterFixture.h"

#include <functional>

using namespace jupiter_test;

namespace {

// Runs the same checks on the static pools of AssetModel_Jupiter through one table. kinds() pairs
// a kind's name with its flag, builder and getter, and most tests walk that table to build, draw
// from and purge the pools. The pools, their flags and AM are static state that outlives a test
// body, so a test relies on starting with the flags down and the art loaded.
class JupiterPools : public JupiterTest {};

/// One pooled kind: its name, its builder and the object its getter hands out.
struct Kind {
    const char* name;
    bool* flag;
    std::function<void(unsigned)> build;
    std::function<PoolObject*()> get;
    std::function<const void*(unsigned)> at;
    bool parkedWhenMade;
};

// One token yields the whole row: Warrior_1 gives the string "Warrior_1", IS_Warrior_1,
// get_Warrior_1 and so on. The alias A must be in scope wherever the macro is expanded.
#define JUPITER_KIND(K, parked)                                                                              \
    Kind {                                                                                                   \
#K, &A::IS_##K, A::initialize_##K##_Pool, [] { return static_cast<PoolObject*>(A::get_##K().get()); }, \
            [](unsigned i) { return static_cast<const void*>(A::K##_Pool.objects[i].get()); }, parked     \
    }

std::vector<Kind> kinds() {
    using A = AssetModel_Jupiter;
    return {
        JUPITER_KIND(Warrior_1, true),       JUPITER_KIND(Warrior_2, true), JUPITER_KIND(Warrior_3, true),
        JUPITER_KIND(Warrior_4, true),       JUPITER_KIND(Meteorite, true), JUPITER_KIND(Boss, true),
        JUPITER_KIND(Bullet_Warrior, false),
    };
}

} // namespace

TEST_F(JupiterPools, TheTwentyFirstHandOutIsTheFirstAgain) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        // Kinds earlier in the table are already built here, so this also shows that a build
        // leaves the flags of later kinds down.
        EXPECT_FALSE(*k.flag);
        k.build(20);
        EXPECT_TRUE(*k.flag);
        EXPECT_TRUE(AssetModel_Jupiter::isBuilt(k.name));
        EXPECT_EQ(AssetModel_Jupiter::sizeOf(k.name), 20u);
        PoolObject* first = k.get();
        EXPECT_EQ(first, k.at(19)) << "handed out from the last index down";
        EXPECT_TRUE(first->isFreeze) << "every pooled object starts parked";
        PoolObject* twentieth = nullptr;
        // The first call took index 19, so these 19 calls run from 18 down to 0 and end on
        // objects[0].
        for (int i = 0; i < 19; ++i)
            twentieth = k.get();
        EXPECT_EQ(twentieth, k.at(0));
        EXPECT_EQ(k.get(), first) << "the 21st hand-out starts again at index 19";
    }
    EXPECT_TRUE(BulletSpawner::isEnemyKindRegistered(ModelLocator::BULLET_WARRIOR_JUPITER));
}

TEST_F(JupiterPools, ABuildReplacesThePoolOfItsKind) {
    AssetModel_Jupiter::build("Warrior_2", 20);
    // A weak pointer watches the object without keeping it alive, so it expires once the last
    // owner lets go.
    std::weak_ptr<Phoenix2> old = AssetModel_Jupiter::Warrior_2_Pool.objects[0];
    AssetModel_Jupiter::build("Warrior_2", 10);
    EXPECT_EQ(AssetModel_Jupiter::sizeOf("Warrior_2"), 10u);
    EXPECT_TRUE(old.expired()) << "the replaced pool's objects are released";
    EXPECT_THROW(AssetModel_Jupiter::build("Warrior_5", 4), std::invalid_argument);
    EXPECT_FALSE(AssetModel_Jupiter::isBuilt("Warrior_5"));
    EXPECT_EQ(AssetModel_Jupiter::sizeOf("Warrior_1"), 0u);
}

TEST_F(JupiterPools, PurgeClearsEveryFlagTheManagerAndTheBulletKind) {
    auto level = testLevel();
    for (const Kind& k : kinds())
        k.build(10);
    // A warrior still flying in a container when the level is left.
    auto w = AssetModel_Jupiter::get_Warrior_1();
    w->unfreeze();
    const int before = level->squadron_1_container->numChildren();
    level->squadron_1_container->addChild(w);
    std::weak_ptr<Phoenix1> weak = w;
    // The local owner has to go before the purge, or weak could not expire even with pool and
    // container both emptied.
    w.reset();

    AssetModel_Jupiter::purge();
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        EXPECT_FALSE(*k.flag);
        EXPECT_FALSE(AssetModel_Jupiter::isBuilt(k.name));
        EXPECT_THROW(k.get(), std::logic_error) << "a purged pool hands out nothing";
    }
    EXPECT_FALSE(AssetModel_Jupiter::AM);
    EXPECT_FALSE(BulletSpawner::isEnemyKindRegistered(ModelLocator::BULLET_WARRIOR_JUPITER));
    EXPECT_EQ(level->squadron_1_container->numChildren(), before) << "purged objects leave the display";
    EXPECT_TRUE(weak.expired());
    EXPECT_NO_THROW(AssetModel_Jupiter::purge()) << "a second purge finds nothing to do";

    // A later level with a new manager builds its pools again.
    loadArt();
    // The purge reset AM, and a build without it throws, so loadArt() has to come first.
    AssetModel_Jupiter::initialize_Warrior_1_Pool(20);
    EXPECT_EQ(AssetModel_Jupiter::sizeOf("Warrior_1"), 20u);
}

TEST_F(JupiterPools, PurgeWithoutAManagerStillFreesThePools) {
    AssetModel_Jupiter::initialize_Warrior_2_Pool(10);
    AssetModel_Jupiter::initialize_Bullet_Warrior_Pool(20);
    // The manager is dropped only after the builds, because they need it; the purge then has pools
    // to free but no AM.
    AssetModel_Jupiter::AM.reset();
    EXPECT_NO_THROW(AssetModel_Jupiter::purge());
    EXPECT_FALSE(AssetModel_Jupiter::IS_Warrior_2);
    EXPECT_FALSE(AssetModel_Jupiter::IS_Bullet_Warrior);
    EXPECT_TRUE(AssetModel_Jupiter::Warrior_2_Pool.objects.empty());
    EXPECT_FALSE(BulletSpawner::isEnemyKindRegistered(ModelLocator::BULLET_WARRIOR_JUPITER));
}

TEST_F(JupiterPools, NoPoolIsBuiltWithoutTheArt) {
    // The purge takes the art away, so each build must throw and leave its flag down.
    AssetModel_Jupiter::purge();
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        EXPECT_THROW(k.build(4), std::logic_error);
        EXPECT_FALSE(*k.flag);
    }
}
