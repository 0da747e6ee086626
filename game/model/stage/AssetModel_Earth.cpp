#include "game/model/stage/AssetModel_Earth.h"

#include "game/model/ModelLocator.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/bullet/earth/Bullet_Warrior.h"
#include "game/view/game/bullet/earth/Bullet_Warrior_3.h"
#include "game/view/game/enemy/earth/Meteorite.h"
#include "game/view/game/enemy/earth/Warrior_1.h"
#include "game/view/game/enemy/earth/Warrior_2.h"
#include "game/view/game/enemy/earth/Warrior_3.h"

#include "engine/assets/AssetManager.h"

#include <functional>
#include <stdexcept>

namespace {

void requireArt(const char* kind) {
    if (!AssetModel_Earth::AM)
        throw std::logic_error(std::string("AssetModel_Earth: pool ") + kind +
                               " asked for before the Earth art (textures-earth) was loaded");
}

} // namespace

// Enemy kinds are parked as they are made; bullet kinds are stored as made.
#define OSTREVANE_EARTH_POOL_IMPL(Kind, freezeEach)                                                          \
    void AssetModel_Earth::initialize_##Kind##_Pool(unsigned int n) {                                        \
        requireArt(#Kind);                                                                                   \
        Kind##_Pool.build(n, freezeEach);                                                                    \
        IS_##Kind = true;                                                                                    \
    }                                                                                                        \
    std::shared_ptr<earth::Kind> AssetModel_Earth::get_##Kind() {                                            \
        return Kind##_Pool.next();                                                                           \
    }

OSTREVANE_EARTH_POOL_IMPL(Warrior_1, true)
OSTREVANE_EARTH_POOL_IMPL(Warrior_2, true)
OSTREVANE_EARTH_POOL_IMPL(Warrior_3, true)
OSTREVANE_EARTH_POOL_IMPL(Meteorite, true)
#undef OSTREVANE_EARTH_POOL_IMPL

void AssetModel_Earth::initialize_Bullet_Warrior_Pool(unsigned int n) {
    requireArt("Bullet_Warrior");
    Bullet_Warrior_Pool.build(n, false);
    IS_Bullet_Warrior = true;
    BulletSpawner::registerEnemyKind(ModelLocator::BULLET_WARRIOR_EARTH, [] {
        return std::static_pointer_cast<PoolObject>(get_Bullet_Warrior());
    });
}

std::shared_ptr<earth::Bullet_Warrior> AssetModel_Earth::get_Bullet_Warrior() {
    return Bullet_Warrior_Pool.next();
}

void AssetModel_Earth::initialize_Bullet_Warrior_3_Pool(unsigned int n) {
    requireArt("Bullet_Warrior_3");
    Bullet_Warrior_3_Pool.build(n, false);
    IS_Bullet_Warrior_3 = true;
    BulletSpawner::registerEnemyKind(ModelLocator::BULLET_WARRIOR_3_EARTH, [] {
        return std::static_pointer_cast<PoolObject>(get_Bullet_Warrior_3());
    });
}

std::shared_ptr<earth::Bullet_Warrior_3> AssetModel_Earth::get_Bullet_Warrior_3() {
    return Bullet_Warrior_3_Pool.next();
}

namespace {

struct KindRow {
    const char* kind;
    bool* flag;
    void (*build)(unsigned int);
    unsigned int (*size)();
};

#define OSTREVANE_ROW(Kind)                                                                                  \
    KindRow {                                                                                                \
#Kind, &AssetModel_Earth::IS_##Kind, &AssetModel_Earth::initialize_##Kind##_Pool,                    \
            [] { return AssetModel_Earth::Kind##_Pool.MAX_VALUE; }                                           \
    }

const KindRow* rowOf(const std::string& kind) {
    static const KindRow rows[] = {OSTREVANE_ROW(Warrior_1),        OSTREVANE_ROW(Warrior_2),
                                   OSTREVANE_ROW(Warrior_3),        OSTREVANE_ROW(Bullet_Warrior),
                                   OSTREVANE_ROW(Bullet_Warrior_3), OSTREVANE_ROW(Meteorite)};
    for (const auto& row : rows)
        if (kind == row.kind)
            return &row;
    return nullptr;
}
#undef OSTREVANE_ROW

} // namespace

bool AssetModel_Earth::isBuilt(const std::string& kind) {
    const KindRow* row = rowOf(kind);
    return row && *row->flag;
}

void AssetModel_Earth::build(const std::string& kind, unsigned int n) {
    const KindRow* row = rowOf(kind);
    if (!row)
        throw std::invalid_argument("AssetModel_Earth: no pooled kind \"" + kind + "\"");
    row->build(n);
}

unsigned int AssetModel_Earth::sizeOf(const std::string& kind) {
    const KindRow* row = rowOf(kind);
    return row && *row->flag ? row->size() : 0;
}

void AssetModel_Earth::purge() {
    if (!AM)
        return;
    // The bullet spawner stops handing out Earth bullets before they go.
    BulletSpawner::registerEnemyKind(ModelLocator::BULLET_WARRIOR_EARTH, {});
    BulletSpawner::registerEnemyKind(ModelLocator::BULLET_WARRIOR_3_EARTH, {});
    Warrior_1_Pool.release();
    IS_Warrior_1 = false;
    Warrior_2_Pool.release();
    IS_Warrior_2 = false;
    Warrior_3_Pool.release();
    IS_Warrior_3 = false;
    Bullet_Warrior_Pool.release();
    IS_Bullet_Warrior = false;
    Bullet_Warrior_3_Pool.release();
    IS_Bullet_Warrior_3 = false;
    Meteorite_Pool.release();
    IS_Meteorite = false;
    AM->purge();
    AM.reset();
}
