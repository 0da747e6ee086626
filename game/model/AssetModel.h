#pragma once

#include "game/model/CyclicPool.h"

#include <memory>

namespace engine {
class AssetManager;
class SoundChannel;
} // namespace engine
namespace asteroids {
class Slot;
}
class Ship;
class Coin;
class Crystal;
class BonusScore;
class ShipBullet;
class ShipBullet_double;
class ShipBullet_triple_left;
class ShipBullet_triple_right;
class ShipBullet_super_weapon;
class ShipBullet_super_weapon_double;
class ShipBullet_super_weapon_triple_left;
class ShipBullet_super_weapon_triple_right;
class ShipBullet_jackpot;
class ShipBullet_jackpot_double;
class ShipBullet_jackpot_triple_left;
class ShipBullet_jackpot_triple_right;
class ShipBomb;
class BombExplosion;
class Upgrade_Doubleshot;
class Upgrade_Tripleshot;
class Upgrade_Quadshot;
class Upgrade_Autofire;
class SpacefortressMagneticField;
class ShieldColumn;

// One global cyclic pool: its storage, its builder (taking the count) and its getter. The builder
// is a template so that this header needs only the class's name; the pooled class must be
// complete where the builder is called.
#define OSTREVANE_GLOBAL_POOL(Type, getter, builder, freezeEach, ...)                                        \
    inline static CyclicPool<Type> pool_##getter{#getter};                                                   \
    template <class C = Type> static void builder(unsigned int n) {                                          \
        pool_##getter.build<C>(n, freezeEach __VA_OPT__(, ) __VA_ARGS__);                                    \
    }                                                                                                        \
    static std::shared_ptr<Type> getter() {                                                                  \
        return pool_##getter.next();                                                                         \
    }                                                                                                        \
    inline static const bool enrolled_##getter = enroll([] { pool_##getter.clear(); });

/// The one asset-access object: the global asset manager, the music now playing, the player
/// ship, the two bitmap fonts and the global cyclic pools. Every member is class-wide, so
/// `AssetModel::aManager` and `am.aManager` (through `getInstance`) are the same.
class AssetModel {
public:
    static AssetModel& getInstance();

    /// The global art ("textures-global/{1|2}x") and sounds ("audio"); set once at start-up.
    inline static std::shared_ptr<engine::AssetManager> aManager;
    /// The channel of the music piece now playing; empty until the first piece starts.
    inline static std::shared_ptr<engine::SoundChannel> musicChannel;
    /// The one player ship, built by the first level and kept until the application ends.
    inline static std::shared_ptr<Ship> ship;

    template <class S = Ship> static void initializeShip() {
        if (!ship)
            ship = std::make_shared<S>();
    }

    /// Register the bitmap fonts "_Minecraftia" and "Minecraftia" from the built-in pictures.
    static void initializeFontTexture();
    static void initializeMinecraftiaTexture();

    /// The program's end, while the engine still exists: empties every global pool, drops the
    /// ship, stops and drops the music channel, purges and drops the asset manager and
    /// unregisters the two fonts, so that no texture or sound outlives the engine.
    static void releaseAll();
    /// Enrols the emptying of one global pool (every pool here does, in the order it is declared);
    /// `releaseAll` runs them all. Returns true.
    static bool enroll(void (*clear)());

    // Flags the callers test before building (one flag guards all four upgrade pools).
    inline static bool IS_BS = false;
    inline static bool IS_CRYSTAL = false;
    inline static bool IS_Upgrade_Doubleshot = false;
    inline static bool IS_SM = false;
    inline static bool IS_SC = false;

    OSTREVANE_GLOBAL_POOL(asteroids::Slot, get_slot_0, initialize_SLOT_0_pool, false, 0)
    OSTREVANE_GLOBAL_POOL(asteroids::Slot, get_slot_1, initialize_SLOT_1_pool, false, 1)
    OSTREVANE_GLOBAL_POOL(asteroids::Slot, get_slot_2, initialize_SLOT_2_pool, false, 2)
    OSTREVANE_GLOBAL_POOL(Coin, getCoin, initialize_Coin, false)
    OSTREVANE_GLOBAL_POOL(ShipBullet, getBulletType01, initializeBulletType01Pool, false)
    OSTREVANE_GLOBAL_POOL(ShipBullet_double, getShipBullet_double, initializeShipBullet_double, false)
    OSTREVANE_GLOBAL_POOL(ShipBullet_triple_left, getShipBullet_triple_left, initializeShipBullet_triple_left,
                          false)
    OSTREVANE_GLOBAL_POOL(ShipBullet_triple_right, getShipBullet_triple_right,
                          initializeShipBullet_triple_right, false)
    OSTREVANE_GLOBAL_POOL(ShipBomb, getShipBomb, initialize_ShipBomb, false)
    OSTREVANE_GLOBAL_POOL(BombExplosion, getBombExplosion, initialize_BombExplosion, false)
    OSTREVANE_GLOBAL_POOL(ShipBullet_super_weapon, get_ShipBullet_super_weapon,
                          initialize_ShipBullet_super_weapon_Pool, false)
    OSTREVANE_GLOBAL_POOL(ShipBullet_super_weapon_double, get_ShipBullet_super_weapon_double,
                          initialize_ShipBullet_super_weapon_double_Pool, false)
    OSTREVANE_GLOBAL_POOL(ShipBullet_super_weapon_triple_left, get_ShipBullet_super_weapon_triple_left,
                          initialize_ShipBullet_super_weapon_triple_left_Pool, false)
    OSTREVANE_GLOBAL_POOL(ShipBullet_super_weapon_triple_right, get_ShipBullet_super_weapon_triple_right,
                          initialize_ShipBullet_super_weapon_triple_right_Pool, false)
    OSTREVANE_GLOBAL_POOL(ShipBullet_jackpot, get_ShipBullet_jackpot, initialize_ShipBullet_jackpot_Pool,
                          false)
    OSTREVANE_GLOBAL_POOL(ShipBullet_jackpot_double, get_ShipBullet_jackpot_double,
                          initialize_ShipBullet_jackpot_double_Pool, false)
    OSTREVANE_GLOBAL_POOL(ShipBullet_jackpot_triple_left, get_ShipBullet_jackpot_triple_left,
                          initialize_ShipBullet_jackpot_triple_left_Pool, false)
    OSTREVANE_GLOBAL_POOL(ShipBullet_jackpot_triple_right, get_ShipBullet_jackpot_triple_right,
                          initialize_ShipBullet_jackpot_triple_right_Pool, false)
    OSTREVANE_GLOBAL_POOL(Upgrade_Tripleshot, getUpgrade_Tripleshot, initializeUpgrade_TripleshotPool, false)
    OSTREVANE_GLOBAL_POOL(Upgrade_Quadshot, getUpgrade_Quadshot, initializeUpgrade_QuadshotPool, false)
    OSTREVANE_GLOBAL_POOL(Upgrade_Autofire, getUpgrade_Autofire, initializeUpgrade_AutofirePool, false)

    // The flagged pools set their flag when built.
    inline static CyclicPool<BonusScore> pool_getBS{"getBS"};
    inline static const bool enrolled_getBS = enroll([] {
        pool_getBS.clear();
        IS_BS = false;
    });
    template <class C = BonusScore> static void initializeBSPool(unsigned int n) {
        pool_getBS.build<C>(n, true);
        IS_BS = true;
    }
    static std::shared_ptr<BonusScore> getBS() { return pool_getBS.next(); }

    inline static CyclicPool<Crystal> pool_getCRYSTAL{"getCRYSTAL"};
    inline static const bool enrolled_getCRYSTAL = enroll([] {
        pool_getCRYSTAL.clear();
        IS_CRYSTAL = false;
    });
    template <class C = Crystal> static void initializeCRYSTALPool(unsigned int n) {
        pool_getCRYSTAL.build<C>(n, false);
        IS_CRYSTAL = true;
    }
    static std::shared_ptr<Crystal> getCRYSTAL() { return pool_getCRYSTAL.next(); }

    inline static CyclicPool<Upgrade_Doubleshot> pool_getUpgrade_Doubleshot{"getUpgrade_Doubleshot"};
    inline static const bool enrolled_getUpgrade_Doubleshot = enroll([] {
        pool_getUpgrade_Doubleshot.clear();
        IS_Upgrade_Doubleshot = false;
    });
    template <class C = Upgrade_Doubleshot> static void initializeUpgrade_DoubleshotPool(unsigned int n) {
        pool_getUpgrade_Doubleshot.build<C>(n, false);
        IS_Upgrade_Doubleshot = true;
    }
    static std::shared_ptr<Upgrade_Doubleshot> getUpgrade_Doubleshot() {
        return pool_getUpgrade_Doubleshot.next();
    }

    inline static CyclicPool<SpacefortressMagneticField> pool_getSM{"getSM"};
    inline static const bool enrolled_getSM = enroll([] {
        pool_getSM.clear();
        IS_SM = false;
    });
    template <class C = SpacefortressMagneticField> static void initializeSMPool(unsigned int n) {
        pool_getSM.build<C>(n, true);
        IS_SM = true;
    }
    static std::shared_ptr<SpacefortressMagneticField> getSM() { return pool_getSM.next(); }

    inline static CyclicPool<ShieldColumn> pool_getSC{"getSC"};
    inline static const bool enrolled_getSC = enroll([] {
        pool_getSC.clear();
        IS_SC = false;
    });
    template <class C = ShieldColumn> static void initializeSCPool(unsigned int n) {
        pool_getSC.build<C>(n, true);
        IS_SC = true;
    }
    static std::shared_ptr<ShieldColumn> getSC() { return pool_getSC.next(); }

    /// Parks every row of the three asteroids row pools, each pool last index first.
    template <class S = asteroids::Slot> static void freezeAllSlots() {
        for (auto* pool : {&pool_get_slot_0, &pool_get_slot_1, &pool_get_slot_2})
            freezeAll<S>(*pool);
    }
    /// Parks every bomb blast, last index first.
    template <class B = BombExplosion> static void freeze_bombs_explosions() {
        freezeAll<B>(pool_getBombExplosion);
    }

private:
    AssetModel() = default;
    template <class C, class T> static void freezeAll(CyclicPool<T>& pool) {
        const auto& objects = pool.objects();
        for (auto i = objects.size(); i-- > 0;)
            static_cast<C&>(*objects[i]).freeze();
    }
};

#undef OSTREVANE_GLOBAL_POOL
