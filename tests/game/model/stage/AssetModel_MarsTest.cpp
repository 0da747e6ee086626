// The Mars asset model: the cyclic hand-out, the flags, the bullet kind it registers, and a
// purge that frees whatever exists, with or without the asset manager, as often as it is called.
#include "game/view/game/stage/mars/MarsFixture.h"

#include <functional>

using namespace mars_test;

namespace {

// Puts the static pools of AssetModel_Mars through their life cycle: build, cyclic hand-out,
// replacement and purge. The table from kinds() lets one loop cover the warriors, the bullet and
// the meteorite, while the replacement test works on Warrior_2 alone. Two tests also place a
// warrior in a level's container, since a pooled object can have a second owner there that a
// rebuild or purge must detach.
class MarsPools : public MarsTest {};

/// One pooled kind: its name, its builder and the object its getter hands out.
struct Kind {
    const char* name;
    // Points at the static flag itself, so a read after a build or purge sees the current value.
    bool* flag;
    std::function<void(unsigned)> build;
    // The raw pointer does not own the object. It holds good only while the pool keeps its shared
    // pointer, so it must not be used after a purge or rebuild.
    std::function<PoolObject*()> get;
    // The address compares equal to the PoolObject* from get only while that base sits at the
    // start of the object. The index goes straight into objects[i], so it must be below the built
    // size.
    std::function<const void*(unsigned)> at;
    bool parkedWhenMade;
};

std::vector<Kind> kinds() {
    using A = AssetModel_Mars;
    return {
        {"Warrior_1", &A::IS_Warrior_1, A::initialize_Warrior_1_Pool, [] { return A::get_Warrior_1().get(); },
         [](unsigned i) { return static_cast<const void*>(A::Warrior_1_Pool.objects[i].get()); }, true},
        {"Warrior_2", &A::IS_Warrior_2, A::initialize_Warrior_2_Pool, [] { return A::get_Warrior_2().get(); },
         [](unsigned i) { return static_cast<const void*>(A::Warrior_2_Pool.objects[i].get()); }, true},
        {"Bullet_Warrior", &A::IS_Bullet_Warrior, A::initialize_Bullet_Warrior_Pool,
         [] { return A::get_Bullet_Warrior().get(); },
         [](unsigned i) { return static_cast<const void*>(A::Bullet_Warrior_Pool.objects[i].get()); }, false},
        {"Meteorite", &A::IS_Meteorite, A::initialize_Meteorite_Pool, [] { return A::get_Meteorite().get(); },
         [](unsigned i) { return static_cast<const void*>(A::Meteorite_Pool.objects[i].get()); }, true},
    };
}

} // namespace

TEST_F(MarsPools, TheTwentyFirstHandOutIsTheFirstAgain) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        EXPECT_FALSE(*k.flag);
        k.build(20);
        EXPECT_TRUE(*k.flag);
        EXPECT_TRUE(AssetModel_Mars::isBuilt(k.name));
        EXPECT_EQ(AssetModel_Mars::sizeOf(k.name), 20u);
        PoolObject* first = k.get();
        EXPECT_EQ(first, k.at(19)) << "handed out from the last index down";
        EXPECT_EQ(first->isFreeze, true);
        PoolObject* twentieth = nullptr;
        // With 20 objects, the first call gave index 19 and these 19 give 18 down to 0, so the
        // next call has to wrap.
        for (int i = 0; i < 19; ++i)
            twentieth = k.get();
        EXPECT_EQ(twentieth, k.at(0));
        EXPECT_EQ(k.get(), first) << "the 21st hand-out starts again at index 19";
    }
    // Checked after the loop, because the bullet pool has to be built before its kind can be
    // registered.
    EXPECT_TRUE(BulletSpawner::isEnemyKindRegistered(ModelLocator::BULLET_WARRIOR_MARS));
}

TEST_F(MarsPools, ABuildReplacesThePoolOfItsKind) {
    auto level = testLevel();
    AssetModel_Mars::build("Warrior_2", 20);
    // This watches index 0, which stays idle in the pool, while the first hand-out below is index
    // 19. The test thus covers both an idle object and one on display.
    std::weak_ptr<mars::Warrior_2> old = AssetModel_Mars::Warrior_2_Pool.objects[0];
    // One of the old warriors still flies in a container when its pool is replaced.
    auto flying = AssetModel_Mars::get_Warrior_2();
    flying->unfreeze();
    // Counted before addChild, so getting the same number after the rebuild means the flying
    // warrior was removed.
    const int before = level->squadron_1_container->numChildren();
    level->squadron_1_container->addChild(flying);
    std::weak_ptr<mars::Warrior_2> weakFlying = flying;
    flying.reset();
    AssetModel_Mars::build("Warrior_2", 10);
    EXPECT_EQ(AssetModel_Mars::sizeOf("Warrior_2"), 10u);
    EXPECT_TRUE(old.expired()) << "the replaced pool's objects are released";
    EXPECT_EQ(level->squadron_1_container->numChildren(), before) << "a replaced object leaves the display";
    EXPECT_TRUE(weakFlying.expired()) << "nothing still holds a replaced object";
    // An unknown name throws in build, but isBuilt just answers false for it.
    EXPECT_THROW(AssetModel_Mars::build("Warrior_3", 4), std::invalid_argument);
    EXPECT_FALSE(AssetModel_Mars::isBuilt("Warrior_3"));
    EXPECT_EQ(AssetModel_Mars::sizeOf("Warrior_1"), 0u);
}

TEST_F(MarsPools, PurgeClearsEveryFlagTheManagerAndTheBulletKind) {
    auto level = testLevel();
    for (const Kind& k : kinds())
        k.build(10);
    // A warrior still flying in a container when the level is left.
    auto w = AssetModel_Mars::get_Warrior_1();
    w->unfreeze();
    const int before = level->squadron_1_container->numChildren();
    level->squadron_1_container->addChild(w);
    std::weak_ptr<mars::Warrior_1> weak = w;
    // Only the pool and the container should own the warrior now, so weak expires only if the
    // purge clears both.
    w.reset();

    AssetModel_Mars::purge();
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        EXPECT_FALSE(*k.flag);
        EXPECT_FALSE(AssetModel_Mars::isBuilt(k.name));
        EXPECT_THROW(k.get(), std::logic_error) << "a purged pool hands out nothing";
    }
    EXPECT_FALSE(AssetModel_Mars::AM);
    EXPECT_FALSE(BulletSpawner::isEnemyKindRegistered(ModelLocator::BULLET_WARRIOR_MARS));
    EXPECT_EQ(level->squadron_1_container->numChildren(), before) << "purged objects leave the display";
    EXPECT_TRUE(weak.expired());
    EXPECT_NO_THROW(AssetModel_Mars::purge()) << "a second purge finds nothing to do";

    // A later level with a new manager builds its pools again.
    loadArt();
    AssetModel_Mars::initialize_Warrior_1_Pool(20);
    EXPECT_EQ(AssetModel_Mars::sizeOf("Warrior_1"), 20u);
}

TEST_F(MarsPools, PurgeWithoutAManagerStillFreesThePools) {
    AssetModel_Mars::initialize_Warrior_2_Pool(10);
    AssetModel_Mars::initialize_Bullet_Warrior_Pool(20);
    // Resetting AM leaves the two pools standing, which shows that the purge does not depend on
    // the manager to find them.
    AssetModel_Mars::AM.reset();
    EXPECT_NO_THROW(AssetModel_Mars::purge());
    EXPECT_FALSE(AssetModel_Mars::IS_Warrior_2);
    EXPECT_FALSE(AssetModel_Mars::IS_Bullet_Warrior);
    EXPECT_TRUE(AssetModel_Mars::Warrior_2_Pool.objects.empty());
    EXPECT_FALSE(BulletSpawner::isEnemyKindRegistered(ModelLocator::BULLET_WARRIOR_MARS));
}

TEST_F(MarsPools, NoPoolIsBuiltWithoutTheArt) {
    // Without the manager a build throws logic_error, unlike the invalid_argument for an unknown
    // name, and the flag stays down.
    AssetModel_Mars::purge();
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        EXPECT_THROW(k.build(4), std::logic_error);
        EXPECT_FALSE(*k.flag);
    }
}
