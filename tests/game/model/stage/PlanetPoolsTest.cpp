// The pool contract every planet's asset model keeps, one typed test over the six models: each
// pooled kind of the kind table hands out from its last object down and wraps, its flag and size
// follow its build; its bullet kinds, registered as the planet's controller registers them, hand
// out their own pool's bullets while it is built and nothing before or after; a rebuilt pool
// lets go of the old objects even where they still fly; the purge empties every pool and the
// manager, runs again with nothing to do and without a manager; no pool is built without the art.
// What only one planet's pools do stays in that planet's file.
#include "game/view/game/stage/PlanetFixture.h"
#include "support/SoundCount.h"

#include "game/model/stage/AssetModel_Earth.h"
#include "game/model/stage/AssetModel_Jupiter.h"
#include "game/model/stage/AssetModel_Mars.h"
#include "game/model/stage/AssetModel_Neptune.h"
#include "game/model/stage/AssetModel_Saturn.h"
#include "game/model/stage/AssetModel_Uranus.h"
#include "game/view/game/bullet/earth/Bullet_Warrior.h"
#include "game/view/game/bullet/earth/Bullet_Warrior_3.h"
#include "game/view/game/bullet/jupiter/Bullet_Warrior.h"
#include "game/view/game/bullet/mars/Bullet_Warrior.h"
#include "game/view/game/bullet/neptune/Bullet_Warrior.h"
#include "game/view/game/bullet/saturn/Bullet_Boss.h"
#include "game/view/game/bullet/saturn/Bullet_Warrior.h"
#include "game/view/game/bullet/saturn/Bullet_Warrior_2.h"
#include "game/view/game/bullet/uranus/Bullet_Warrior.h"
#include "game/view/game/bullet/uranus/Bullet_Warrior_2.h"
#include "game/view/game/enemy/PlanetMeteorite.h"
#include "game/view/game/enemy/earth/Warrior_1.h"
#include "game/view/game/enemy/earth/Warrior_2.h"
#include "game/view/game/enemy/earth/Warrior_3.h"
#include "game/view/game/enemy/jupiter/BlueBird.h"
#include "game/view/game/enemy/jupiter/Boss.h"
#include "game/view/game/enemy/jupiter/Phoenix1.h"
#include "game/view/game/enemy/jupiter/Phoenix2.h"
#include "game/view/game/enemy/jupiter/PinkBird.h"
#include "game/view/game/enemy/mars/Warrior_1.h"
#include "game/view/game/enemy/mars/Warrior_2.h"
#include "game/view/game/enemy/neptune/Warrior_1.h"
#include "game/view/game/enemy/neptune/Warrior_2.h"
#include "game/view/game/enemy/neptune/Warrior_3.h"
#include "game/view/game/enemy/neptune/Warrior_4.h"
#include "game/view/game/enemy/saturn/Boss.h"
#include "game/view/game/enemy/saturn/Warrior_1.h"
#include "game/view/game/enemy/saturn/Warrior_2.h"
#include "game/view/game/enemy/saturn/Warrior_3.h"
#include "game/view/game/enemy/saturn/Warrior_4.h"
#include "game/view/game/enemy/uranus/Bomb.h"
#include "game/view/game/enemy/uranus/Warrior_1.h"
#include "game/view/game/enemy/uranus/Warrior_2.h"
#include "game/view/game/enemy/uranus/Warrior_3.h"
#include "game/view/game/enemy/uranus/Warrior_4.h"
#include "game/view/game/enemy/uranus/Warrior_5.h"

#include <functional>
#include <string>
#include <vector>

namespace {

/// One pooled kind, reached through the names levels and tests use.
struct Kind {
    const char* name;
    // Address of the model's static flag, so the row shows changes made by later builds and
    // purges.
    bool* flag;
    std::function<void(unsigned)> build;
    // Returns a borrowed pointer: the pool's own reference keeps the object alive after the
    // getter's shared pointer is gone. It is good until that pool is rebuilt or purged.
    std::function<PoolObject*()> get;
    // The address of the object at an index, for comparing with a hand-out. The index is not
    // checked here, so it must be below the size last built.
    std::function<const void*(unsigned)> at;
};

// The model is a parameter, so the same macro serves all six planets. POOL_KIND(A, Boss) yields
// "Boss", A::IS_Boss, A::initialize_Boss_Pool, A::get_Boss and A::Boss_Pool; a kind that lacks one
// of these does not compile.
#define POOL_KIND(A, K)                                                                                      \
    Kind {                                                                                                   \
#K, &A::IS_##K, A::initialize_##K##_Pool, [] { return static_cast<PoolObject*>(A::get_##K().get()); }, \
            [](unsigned i) { return static_cast<const void*>(A::K##_Pool.objects[i].get()); }     \
    }

/// A planet's row: its kinds in the table's (purge) order, its bullet kinds, and one enemy kind and
/// one bullet kind for the checks on objects still in play.
template <class Model> struct Planet {
    using A = Model;
    // Has no general body: each planet specialises it below, and a planet added to the type list
    // without its own version fails to link.
    static std::vector<Kind> kinds();
    // The order must follow the "Bullet_" rows of kinds(), because the tests pair the two lists by
    // position. The first entry must also be the kind that bullet() names.
    static std::vector<std::string> bulletKinds();
    // All six planets use this default. flyerInPlay and the fixture's base name Warrior_2_Pool
    // directly, so a planet with another flyer would need those changed as well.
    static const char* flyer() { return "Warrior_2"; }
    // The rebuild test reads Bullet_Warrior_Pool directly after building this name, so the two
    // have to stay the same kind.
    static const char* bullet() { return "Bullet_Warrior"; }
};

// The rows keep the order of the model's own table, which TheRowListsEveryKindOfTheTable compares
// entry by entry. A kind added to the model needs a row here at the same place.
template <> std::vector<Kind> Planet<AssetModel_Earth>::kinds() {
    using A = AssetModel_Earth;
    return {POOL_KIND(A, Warrior_1),      POOL_KIND(A, Warrior_2),        POOL_KIND(A, Warrior_3),
            POOL_KIND(A, Bullet_Warrior), POOL_KIND(A, Bullet_Warrior_3), POOL_KIND(A, Meteorite)};
}
template <> std::vector<std::string> Planet<AssetModel_Earth>::bulletKinds() {
    // Pairs by position with Bullet_Warrior and Bullet_Warrior_3 above; Meteorite, the last row,
    // is skipped by the "Bullet_" filter.
    return {ModelLocator::BULLET_WARRIOR_EARTH, ModelLocator::BULLET_WARRIOR_3_EARTH};
}
template <> std::vector<Kind> Planet<AssetModel_Mars>::kinds() {
    using A = AssetModel_Mars;
    return {POOL_KIND(A, Warrior_1), POOL_KIND(A, Warrior_2), POOL_KIND(A, Bullet_Warrior),
            POOL_KIND(A, Meteorite)};
}
template <> std::vector<std::string> Planet<AssetModel_Mars>::bulletKinds() {
    return {ModelLocator::BULLET_WARRIOR_MARS};
}
template <> std::vector<Kind> Planet<AssetModel_Jupiter>::kinds() {
    using A = AssetModel_Jupiter;
    // Meteorite stands before Boss here, while Saturn has them the other way round. The order is
    // the model's, so the rows can't be sorted to look alike.
    return {POOL_KIND(A, Warrior_1),     POOL_KIND(A, Warrior_2), POOL_KIND(A, Warrior_3),
            POOL_KIND(A, Warrior_4),     POOL_KIND(A, Meteorite), POOL_KIND(A, Boss),
            POOL_KIND(A, Bullet_Warrior)};
}
template <> std::vector<std::string> Planet<AssetModel_Jupiter>::bulletKinds() {
    return {ModelLocator::BULLET_WARRIOR_JUPITER};
}
template <> std::vector<Kind> Planet<AssetModel_Saturn>::kinds() {
    using A = AssetModel_Saturn;
    return {POOL_KIND(A, Warrior_1),      POOL_KIND(A, Warrior_2),
            POOL_KIND(A, Warrior_3),      POOL_KIND(A, Warrior_4),
            POOL_KIND(A, Boss),           POOL_KIND(A, Meteorite),
            POOL_KIND(A, Bullet_Warrior), POOL_KIND(A, Bullet_Warrior_2),
            POOL_KIND(A, Bullet_Boss)};
}
template <> std::vector<std::string> Planet<AssetModel_Saturn>::bulletKinds() {
    // Three kinds for the three bullet rows. Swapping two would keep the counts equal but make a
    // shot come from another pool than the one paired with it.
    return {ModelLocator::BULLET_WARRIOR_SATURN, ModelLocator::BULLET_WARRIOR_2_SATURN,
            ModelLocator::BULLET_BOSS_SATURN};
}
template <> std::vector<Kind> Planet<AssetModel_Uranus>::kinds() {
    using A = AssetModel_Uranus;
    // Meteorite and MeteoriteBlue are separate pools with their own flags, so each has its own
    // row.
    return {POOL_KIND(A, Warrior_1),       POOL_KIND(A, Warrior_2),     POOL_KIND(A, Warrior_3),
            POOL_KIND(A, Warrior_4),       POOL_KIND(A, Warrior_5),     POOL_KIND(A, Bomb),
            POOL_KIND(A, Meteorite),       POOL_KIND(A, MeteoriteBlue), POOL_KIND(A, Bullet_Warrior),
            POOL_KIND(A, Bullet_Warrior_2)};
}
template <> std::vector<std::string> Planet<AssetModel_Uranus>::bulletKinds() {
    return {ModelLocator::BULLET_WARRIOR_URANUS, ModelLocator::BULLET_WARRIOR_2_URANUS};
}
template <> std::vector<Kind> Planet<AssetModel_Neptune>::kinds() {
    using A = AssetModel_Neptune;
    // Neptune has no meteorite row, so tests that run for every planet can't count on that kind.
    return {POOL_KIND(A, Warrior_1), POOL_KIND(A, Warrior_2), POOL_KIND(A, Warrior_3),
            POOL_KIND(A, Warrior_4), POOL_KIND(A, Bullet_Warrior)};
}
template <> std::vector<std::string> Planet<AssetModel_Neptune>::bulletKinds() {
    return {ModelLocator::BULLET_WARRIOR_NEPTUNE};
}

// The base takes the model and the address of its Warrior_2 pool as template arguments. As the
// base depends on P, its members have to be reached through this-> in here and in the tests.
template <class P> class PlanetPools : public planet_test::PlanetTest<typename P::A, &P::A::Warrior_2_Pool> {
protected:
    using A = typename P::A;
    /// The flyer's first hand-out unfrozen in the level's squadron container, held only there.
    std::weak_ptr<PoolObject> flyerInPlay(playfield::TestLevel& level) {
        // Taken straight from the pool, so the pool must be built first. The local owner ends on
        // return, leaving the pool and the container as holders, and the weak pointer can tell
        // when both let go.
        std::shared_ptr<PoolObject> flyer = A::Warrior_2_Pool.next();
        flyer->unfreeze();
        level.squadron_1_container->addChild(flyer);
        return flyer;
    }
    /// How often "alien-bullet" has played.
    int alienShots() { return support::timesPlayed(*this->h().engine().audioBackend(), "alien-bullet"); }
    /// One shot of the enemy bullet kind `kind` on the current level: the bullet it handed out,
    /// or nullptr when it spawned nothing.
    const void* fire(const std::string& kind) {
        // Reads the current stage without a null check, so testLevel() must have run before a shot
        // is fired.
        auto& spawner = *PlayFieldLinks::stage()->bulletSpawner;
        // A refused spawn is seen by the collection not growing. Without the size check, back()
        // would return an older bullet, or be undefined on an empty collection.
        const std::size_t before = spawner.collection.size();
        spawner.spawnBullet(kind, {planet_test::units(100), planet_test::units(100)});
        return spawner.collection.size() > before ? spawner.collection.back().get() : nullptr;
    }
};

using Planets =
    ::testing::Types<Planet<AssetModel_Earth>, Planet<AssetModel_Mars>, Planet<AssetModel_Jupiter>,
                     Planet<AssetModel_Saturn>, Planet<AssetModel_Uranus>, Planet<AssetModel_Neptune>>;
// Each test below runs once per planet, six times in all, with TypeParam as that planet's row.
TYPED_TEST_SUITE(PlanetPools, Planets);

TYPED_TEST(PlanetPools, TheRowListsEveryKindOfTheTable) {
    using A = typename TypeParam::A;
    std::vector<std::string> table, row;
    for (const PlanetKind& k : A::kinds())
        table.push_back(k.kind);
    for (const Kind& k : TypeParam::kinds())
        row.push_back(k.name);
    // Comparing whole vectors catches a missing row, an extra one and a wrong order alike, so the
    // other tests can loop over the row and know it covers the table.
    EXPECT_EQ(row, table) << "every pooled kind, in purge order";
}

TYPED_TEST(PlanetPools, EveryPoolHandsOutFromTheLastDownAndWraps) {
    using A = typename TypeParam::A;
    // Each pool is built at 4 and later at 20, so the second round also checks that a rebuild
    // starts again from its new last index.
    for (const unsigned n : {4u, 20u})
        for (const Kind& k : TypeParam::kinds()) {
            SCOPED_TRACE(std::string(k.name) + " x" + std::to_string(n));
            k.build(n);
            // The flag, isBuilt and sizeOf are three ways to ask about one build, and they have to
            // agree.
            EXPECT_TRUE(*k.flag);
            EXPECT_TRUE(A::isBuilt(k.name));
            EXPECT_EQ(A::sizeOf(k.name), n);
            PoolObject* first = k.get();
            EXPECT_EQ(first, k.at(n - 1)) << "handed out from the last index down";
            EXPECT_TRUE(first->isFreeze) << "every pooled object starts parked";
            PoolObject* last = nullptr;
            // With n = 4 the first hand-out is index 3. Three more calls give 2, 1 and 0, so
            // `last` ends on index 0, and the call after that wraps to index 3.
            for (unsigned i = 1; i < n; ++i)
                last = k.get();
            EXPECT_EQ(last, k.at(0));
            EXPECT_EQ(k.get(), first) << "hand-out n + 1 is the first again";
        }
}

TYPED_TEST(PlanetPools, EachBulletKindHandsOutItsOwnPoolOnlyWhileThePoolIsBuilt) {
    using A = typename TypeParam::A;
    // fire() needs a stage, so the level is set up although no pool exists yet.
    this->testLevel();
    // The bullet pools of the row, in table order, pair with the planet's bullet kinds.
    std::vector<Kind> pools;
    for (const Kind& k : TypeParam::kinds())
        if (std::string(k.name).rfind("Bullet_", 0) == 0)
            pools.push_back(k);
    const std::vector<std::string> kinds = TypeParam::bulletKinds();
    // Must stop the test on a mismatch: the loop below uses one index for both lists and would
    // read past the end of the shorter pools.
    ASSERT_EQ(pools.size(), kinds.size());
    const int sounds = this->alienShots();
    for (const std::string& kind : kinds) {
        EXPECT_TRUE(BulletSpawner::isEnemyKindRegistered(kind)) << kind << ": a row of the table";
        // A kind can be known to the spawner while its pool is not built. The shot must then be
        // dropped quietly, with no bullet and no sound.
        EXPECT_FALSE(this->fire(kind)) << kind << ": registered before its pool is built, it spawns nothing";
    }
    EXPECT_EQ(this->alienShots(), sounds) << "and plays nothing";
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(kinds[i]);
        // Pools are built one at a time, each just before its own kind is fired. Comparing
        // addresses then shows that, say, Saturn's second kind draws from Bullet_Warrior_2 and not
        // from the pool built before it.
        pools[i].build(5);
        const int before = this->alienShots();
        // From a pool of five the first shot is index 4 and the next is index 3.
        EXPECT_EQ(this->fire(kinds[i]), pools[i].at(4)) << "the first hand-out of its own pool";
        EXPECT_EQ(this->fire(kinds[i]), pools[i].at(3));
        // The sound count runs over the whole test, so the difference is what counts: two shots
        // add 2, or 0 for a kind the spawner lists as silent.
        EXPECT_EQ(this->alienShots() - before, BulletSpawner::isSilentKind(kinds[i]) ? 0 : 2);
    }
    A::purge();
    for (const std::string& kind : kinds)
        EXPECT_FALSE(this->fire(kind)) << kind << ": a purged pool hands out nothing";
    // Comes after the shots at the purged pools, so those are tried before the kinds are taken off
    // the spawner here.
    BulletSpawner::unregisterPlanetKinds(A::kinds());
    for (const std::string& kind : kinds)
        EXPECT_FALSE(BulletSpawner::isEnemyKindRegistered(kind)) << kind;
}

TYPED_TEST(PlanetPools, APoolIsBuiltOnlyOnRequest) {
    using A = typename TypeParam::A;
    // Also checks the starting point: no pool may be left over from the fixture or from an earlier
    // test, since the flags are static.
    for (const Kind& k : TypeParam::kinds())
        EXPECT_FALSE(*k.flag) << k.name;
    A::build(TypeParam::flyer(), 4);
    for (const Kind& k : TypeParam::kinds())
        if (std::string(k.name) != TypeParam::flyer()) {
            EXPECT_FALSE(*k.flag) << k.name;
            EXPECT_EQ(A::sizeOf(k.name), 0u) << k.name;
            // An unbuilt pool throws from the getter, unlike the spawner, which just spawns
            // nothing.
            EXPECT_THROW(k.get(), std::logic_error) << k.name << ": no hand-out from a pool never built";
        }
    // An unknown name is an error only when something is to be built. The two queries answer it
    // like an unbuilt pool, with false and 0.
    EXPECT_THROW(A::build("Warrior_9", 4), std::invalid_argument);
    EXPECT_FALSE(A::isBuilt("Warrior_9"));
    EXPECT_EQ(A::sizeOf("Warrior_9"), 0u);
}

TYPED_TEST(PlanetPools, ARebuiltPoolLetsGoOfTheOldObjectsEvenWhereTheyStillFly) {
    using A = typename TypeParam::A;
    auto level = this->testLevel();
    level->isShieldActive = true;
    this->shipAside();
    A::build(TypeParam::flyer(), 20);
    A::build(TypeParam::bullet(), 20);
    // The first bullet kind belongs to the pool that bullet() names, so this shot comes from the
    // pool rebuilt below.
    const std::string bulletKind = TypeParam::bulletKinds().front();
    level->bulletSpawner->spawnBullet(bulletKind, {planet_test::units(100), planet_test::units(100)});
    std::weak_ptr<PoolObject> bullet = level->bulletSpawner->collection.back();
    // Counted before the flyer is added, so a return to this number means that just the flyer has
    // left.
    const int before = level->squadron_1_container->numChildren();
    std::weak_ptr<PoolObject> flyer = this->flyerInPlay(*level);

    // One pool shrinks from 20 to 10 and the other grows from 20 to 30, while an object of each is
    // still in play.
    A::build(TypeParam::flyer(), 10);
    A::build(TypeParam::bullet(), 30);
    EXPECT_TRUE(flyer.expired()) << "the old enemy left its container";
    EXPECT_EQ(level->squadron_1_container->numChildren(), before);
    EXPECT_TRUE(bullet.expired()) << "the old bullet left the bullet collection";
    EXPECT_EQ(A::sizeOf(TypeParam::flyer()), 10u);
    EXPECT_EQ(A::sizeOf(TypeParam::bullet()), 30u);
    // Index 29 is the last of the 30 new bullets. The rebuild must restart the hand-out there and
    // not carry on from the old pool's place.
    EXPECT_EQ(this->fire(bulletKind), A::Bullet_Warrior_Pool.objects[29].get()) << "the new pool hands out";
}

TYPED_TEST(PlanetPools, PurgeEmptiesEveryPoolAndTheManager) {
    using A = typename TypeParam::A;
    auto level = this->testLevel();
    // Every kind is built, not only the two used elsewhere, so a pool the purge left out would
    // show up in the loop below.
    for (const Kind& k : TypeParam::kinds())
        k.build(2);
    const int before = level->squadron_1_container->numChildren();
    std::weak_ptr<PoolObject> flyer = this->flyerInPlay(*level);

    A::purge();
    for (const Kind& k : TypeParam::kinds()) {
        SCOPED_TRACE(k.name);
        EXPECT_FALSE(*k.flag);
        EXPECT_FALSE(A::isBuilt(k.name));
        EXPECT_EQ(A::sizeOf(k.name), 0u);
        EXPECT_THROW(k.get(), std::logic_error) << "a purged pool hands out nothing";
    }
    EXPECT_FALSE(A::AM);
    // The stage outlives the purge, so firing is still possible and has to come up empty.
    for (const std::string& kind : TypeParam::bulletKinds())
        EXPECT_FALSE(this->fire(kind)) << kind << ": no bullet once purged";
    EXPECT_EQ(level->squadron_1_container->numChildren(), before) << "purged objects leave the display";
    EXPECT_TRUE(flyer.expired());
    EXPECT_NO_THROW(A::purge()) << "a second purge, with no manager, finds nothing to do";
    for (const Kind& k : TypeParam::kinds()) {
        EXPECT_THROW(k.build(1), std::logic_error) << k.name << ": no pool without the art";
        // The flag must stay down after the throw; otherwise a failed build would count as a pool
        // that exists.
        EXPECT_FALSE(*k.flag) << k.name;
    }

    // The next entry loads the art again and builds what it asks for, and only that.
    this->loadArt();
    A::build(TypeParam::flyer(), 20);
    EXPECT_EQ(A::sizeOf(TypeParam::flyer()), 20u);
    // The bullet pool was built before the purge. It must not come back with the art, since only
    // the flyer was asked for.
    EXPECT_FALSE(A::isBuilt(TypeParam::bullet()));
}

TYPED_TEST(PlanetPools, PurgeWithoutAManagerStillFreesThePools) {
    using A = typename TypeParam::A;
    A::build(TypeParam::flyer(), 10);
    A::build(TypeParam::bullet(), 20);
    // Drops the manager first, so the purge can't make freeing the pools depend on having one.
    A::AM.reset();
    EXPECT_NO_THROW(A::purge());
    EXPECT_FALSE(A::isBuilt(TypeParam::flyer()));
    EXPECT_FALSE(A::isBuilt(TypeParam::bullet()));
    // Looks at the objects themselves: a lowered flag alone would not prove they were released.
    EXPECT_TRUE(A::Warrior_2_Pool.objects.empty());
    // The level is started only now because fire() needs a stage; the purge above did not.
    this->testLevel();
    for (const std::string& kind : TypeParam::bulletKinds())
        EXPECT_FALSE(this->fire(kind)) << kind << ": no bullet once purged";
}

TYPED_TEST(PlanetPools, ParkingWithNoStageOnlyParks) {
    this->h().endLevel();
    // A stage still in place would make the test meaningless, so it stops here.
    ASSERT_FALSE(PlayFieldLinks::stage());
    for (const Kind& k : TypeParam::kinds()) {
        SCOPED_TRACE(k.name);
        k.build(1);
        PoolObject* o = k.get();
        // Unfrozen first, so that freeze() has a live object to park. With no stage it must manage
        // without any level to take the object from.
        o->unfreeze();
        EXPECT_NO_THROW(o->freeze());
        EXPECT_TRUE(o->isFreeze);
    }
}

} // namespace
