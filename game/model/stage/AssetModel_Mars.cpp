#include "game/model/stage/AssetModel_Mars.h"

#include "game/model/ModelLocator.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/bullet/mars/Bullet_Warrior.h"
#include "game/view/game/enemy/mars/Meteorite.h"
#include "game/view/game/enemy/mars/Warrior_1.h"
#include "game/view/game/enemy/mars/Warrior_2.h"

#include "engine/assets/AssetManager.h"

#include <stdexcept>

namespace {

void requireArt(const char* kind) {
    if (!AssetModel_Mars::AM)
        throw std::logic_error(std::string("AssetModel_Mars: pool ") + kind +
                               " asked for before the Mars art (textures-mars) was loaded");
}

} // namespace

// Enemy kinds are parked as they are made.
#define OSTREVANE_MARS_POOL_IMPL(Kind)                                                                       \
    void AssetModel_Mars::initialize_##Kind##_Pool(unsigned int n) {                                         \
        requireArt(#Kind);                                                                                   \
        Kind##_Pool.build(n, true);                                                                          \
        IS_##Kind = true;                                                                                    \
    }                                                                                                        \
    std::shared_ptr<mars::Kind> AssetModel_Mars::get_##Kind() {                                              \
        return Kind##_Pool.next();                                                                           \
    }

OSTREVANE_MARS_POOL_IMPL(Warrior_1)
OSTREVANE_MARS_POOL_IMPL(Warrior_2)
OSTREVANE_MARS_POOL_IMPL(Meteorite)
#undef OSTREVANE_MARS_POOL_IMPL

// The bullet is stored as made, and the bullet spawner hands it out for the Mars kind.
void AssetModel_Mars::initialize_Bullet_Warrior_Pool(unsigned int n) {
    requireArt("Bullet_Warrior");
    Bullet_Warrior_Pool.build(n, false);
    IS_Bullet_Warrior = true;
    BulletSpawner::registerEnemyKind(ModelLocator::BULLET_WARRIOR_MARS, [] {
        return std::static_pointer_cast<PoolObject>(get_Bullet_Warrior());
    });
}

std::shared_ptr<mars::Bullet_Warrior> AssetModel_Mars::get_Bullet_Warrior() {
    return Bullet_Warrior_Pool.next();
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
#Kind, &AssetModel_Mars::IS_##Kind, &AssetModel_Mars::initialize_##Kind##_Pool,                      \
            [] { return AssetModel_Mars::Kind##_Pool.MAX_VALUE; }                                            \
    }

const KindRow* rowOf(const std::string& kind) {
    static const KindRow rows[] = {OSTREVANE_ROW(Warrior_1), OSTREVANE_ROW(Warrior_2),
                                   OSTREVANE_ROW(Bullet_Warrior), OSTREVANE_ROW(Meteorite)};
    for (const auto& row : rows)
        if (kind == row.kind)
            return &row;
    return nullptr;
}
#undef OSTREVANE_ROW

} // namespace

bool AssetModel_Mars::isBuilt(const std::string& kind) {
    const KindRow* row = rowOf(kind);
    return row && *row->flag;
}

void AssetModel_Mars::build(const std::string& kind, unsigned int n) {
    const KindRow* row = rowOf(kind);
    if (!row)
        throw std::invalid_argument("AssetModel_Mars: no pooled kind \"" + kind + "\"");
    row->build(n);
}

unsigned int AssetModel_Mars::sizeOf(const std::string& kind) {
    const KindRow* row = rowOf(kind);
    return row && *row->flag ? row->size() : 0;
}

void AssetModel_Mars::purge() {
    // The pools go whether or not a manager is there; the manager last, when there is one.
    BulletSpawner::registerEnemyKind(ModelLocator::BULLET_WARRIOR_MARS, {});
    Warrior_1_Pool.release();
    IS_Warrior_1 = false;
    Warrior_2_Pool.release();
    IS_Warrior_2 = false;
    Bullet_Warrior_Pool.release();
    IS_Bullet_Warrior = false;
    Meteorite_Pool.release();
    IS_Meteorite = false;
    if (auto manager = std::move(AM))
        manager->purge();
}
