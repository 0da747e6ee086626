// The Neptune asset model: the five cyclic pools and their flags, the bullet kind it registers,
// a rebuilt pool releasing the old one's objects (nothing still holds them), and the purge.
#include "game/view/game/stage/neptune/NeptuneFixture.h"

#include <functional>

using namespace neptune_test;

namespace {

class NeptunePools : public NeptuneTest {};

// Lets one loop drive five pools of different classes: each member wraps a static of the model, so
// a row holds no pool state of its own.
struct Kind {
    const char* name;
    // Points at the model's own flag, so a row made before a build or a purge still reads the
    // present value.
    bool* flag;
    std::function<void(unsigned)> build;
    // The shared pointer from the getter dies inside the call. The raw pointer stays usable only
    // because the pool keeps the object, so it must not be used after a rebuild or a purge.
    std::function<PoolObject*()> get;
    std::function<const void*(unsigned)> at;
    bool parkedWhenMade;
};

// K is both turned into text and pasted into names: Warrior_1 gives "Warrior_1", A::IS_Warrior_1,
// A::initialize_Warrior_1_Pool, A::get_Warrior_1 and A::Warrior_1_Pool. A kind must follow that
// naming to fit in the table.
#define NEPTUNE_KIND(K, parked)                                                                              \
    Kind {                                                                                                   \
#K, &A::IS_##K, A::initialize_##K##_Pool, [] { return static_cast<PoolObject*>(A::get_##K().get()); }, \
            [](unsigned i) { return static_cast<const void*>(A::K##_Pool.objects[i].get()); }, parked     \
    }

std::vector<Kind> kinds() {
    return {
        NEPTUNE_KIND(Warrior_1, true), NEPTUNE_KIND(Warrior_2, true),       NEPTUNE_KIND(Warrior_3, true),
        NEPTUNE_KIND(Warrior_4, true), NEPTUNE_KIND(Bullet_Warrior, false),
    };
}

} // namespace

// Pools of the sizes the levels ask for: n - 1 down to 0, then the first object again.
TEST_F(NeptunePools, EveryPoolHandsOutFromTheLastDownAndWraps) {
    struct Size {
        const char* kind;
        unsigned n;
    };
    // Warrior_1 and Bullet_Warrior come twice, so a build over an existing pool is covered both
    // shrinking (16 to 9) and growing (30 to 40).
    const std::vector<Size> sizes = {{"Warrior_1", 16},     {"Warrior_1", 9},  {"Warrior_2", 30},
                                     {"Warrior_3", 30},     {"Warrior_4", 18}, {"Bullet_Warrior", 30},
                                     {"Bullet_Warrior", 40}};
    const std::vector<Kind> table = kinds();
    for (const Size& s : sizes) {
        const Kind* k = nullptr;
        for (const Kind& row : table)
            if (std::string(row.name) == s.kind)
                k = &row;
        // A size row whose name matches no kind stops the test here, before the null pointer is
        // used.
        ASSERT_TRUE(k);
        SCOPED_TRACE(std::string(s.kind) + " of " + std::to_string(s.n));
        k->build(s.n);
        EXPECT_TRUE(*k->flag);
        EXPECT_EQ(A::sizeOf(k->name), s.n);
        PoolObject* first = k->get();
        EXPECT_EQ(first, k->at(s.n - 1));
        EXPECT_TRUE(first->isFreeze) << "parked (warriors) or built out of play (bullets)";
        // For n = 16 the first hand-out was index 15. These 14 calls take 14 down to 1, which
        // leaves index 0 for the next check and 15 again for the one after.
        for (unsigned i = 1; i < s.n - 1; ++i)
            k->get();
        EXPECT_EQ(k->get(), k->at(0));
        EXPECT_EQ(k->get(), first) << "hand-out n + 1 is the first again";
    }
    EXPECT_TRUE(BulletSpawner::isEnemyKindRegistered(ModelLocator::BULLET_WARRIOR_NEPTUNE));
}

TEST_F(NeptunePools, AWarriorPoolIsBuiltOnlyOnRequestAndAFoundOneIsKept) {
    for (const Kind& k : kinds())
        EXPECT_FALSE(*k.flag) << k.name;
    A::initialize_Warrior_1_Pool(16);
    EXPECT_FALSE(A::IS_Warrior_2);
    EXPECT_FALSE(A::IS_Bullet_Warrior);
    EXPECT_THROW(A::get_Bullet_Warrior(), std::logic_error) << "no hand-out from a pool never built";
    EXPECT_EQ(A::sizeOf("Warrior_4"), 0u);
}

TEST_F(NeptunePools, ARebuiltPoolLetsGoOfTheOldObjectsEvenOnTheDisplay) {
    auto level = testLevel();
    level->isShieldActive = true;
    A::initialize_Warrior_4_Pool(18);
    A::initialize_Bullet_Warrior_Pool(40);
    level->bulletSpawner->spawnBullet(ModelLocator::BULLET_WARRIOR_NEPTUNE, {units(100), units(100)});
    // A weak pointer watches the bullet without owning it, so it expires only when both the pool
    // and the collection have let go.
    std::weak_ptr<PoolObject> bullet = level->bulletSpawner->collection.back();
    auto w = A::get_Warrior_4();
    w->unfreeze();
    level->squadron_1_container->addChild(w);
    std::weak_ptr<neptune::Warrior_4> warrior = w;
    // The local pointer is an owner too; if it were kept, the warrior could not expire whatever
    // the rebuild did.
    w.reset();

    A::initialize_Warrior_4_Pool(18);
    A::initialize_Bullet_Warrior_Pool(30);
    EXPECT_TRUE(warrior.expired()) << "the old warrior left its container";
    EXPECT_TRUE(bullet.expired()) << "the old bullet left the bullet collection";
    EXPECT_EQ(A::sizeOf("Bullet_Warrior"), 30u);
}

TEST_F(NeptunePools, PurgeEmptiesEveryPoolAndTheManager) {
    for (const Kind& k : kinds())
        k.build(2);
    A::purge();
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        EXPECT_FALSE(*k.flag);
        EXPECT_THROW(k.get(), std::logic_error);
    }
    EXPECT_FALSE(A::AM);
    EXPECT_FALSE(BulletSpawner::isEnemyKindRegistered(ModelLocator::BULLET_WARRIOR_NEPTUNE));
    // The manager is already gone here, so a repeated purge has to cope with an empty model.
    EXPECT_NO_THROW(A::purge());
    for (const Kind& k : kinds())
        EXPECT_THROW(k.build(1), std::logic_error) << k.name << ": no pool without the art";
}
