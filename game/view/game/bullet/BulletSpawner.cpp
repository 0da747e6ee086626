/*
 * Turns a kind name and a point into pooled bullets on the stage. spawnBullet tries the player's
 * shot tables first, then the bomb, then the map of enemy kinds, and the first match ends the
 * search. ModelLocator::isJackpot picks the player table, so one kind yields different bullets
 * during a jackpot. The enemy map is shared by all spawners and is filled and emptied from the
 * planets' kind tables, so a planet's kinds must be registered before its enemies can fire.
 */
#include "game/view/game/bullet/BulletSpawner.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/stage/PlanetPool.h"
#include "game/util/ViewKit.h"
#include "game/view/game/bullet/BombExplosion.h"
#include "game/view/game/bullet/ShipBomb.h"
#include "game/view/game/bullet/ShipBullet.h"
#include "game/view/game/bullet/ShipBullet_double.h"
#include "game/view/game/bullet/ShipBullet_jackpot.h"
#include "game/view/game/bullet/ShipBullet_jackpot_double.h"
#include "game/view/game/bullet/ShipBullet_jackpot_triple_left.h"
#include "game/view/game/bullet/ShipBullet_jackpot_triple_right.h"
#include "game/view/game/bullet/ShipBullet_super_weapon.h"
#include "game/view/game/bullet/ShipBullet_super_weapon_double.h"
#include "game/view/game/bullet/ShipBullet_super_weapon_triple_left.h"
#include "game/view/game/bullet/ShipBullet_super_weapon_triple_right.h"
#include "game/view/game/bullet/ShipBullet_triple_left.h"
#include "game/view/game/bullet/ShipBullet_triple_right.h"

#include "engine/display/DisplayObjectContainer.h"

#include <array>
#include <map>

namespace {

using Getter = std::shared_ptr<PoolObject> (*)();
// Function pointers with different return types do not convert to each other, so each typed pool
// getter gets its own wrapper that upcasts the result to PoolObject.
template <class T, std::shared_ptr<T> (*G)()> std::shared_ptr<PoolObject> as() {
    return G();
}

using M = ModelLocator;
using A = AssetModel;

/// One player shot: up to two kinds of bullets at offsets (design units) from the centred edge.
struct Shot {
    // Points at the ModelLocator string instead of copying it; the text is read only when a shot
    // is compared.
    const std::string* kind;
    // Entries left out of a table row are value-initialised to nullptr, which is what stops the
    // spawn loop early.
    std::array<Getter, 3> bullets; ///< nullptr ends the list
    std::array<float, 3> offsets;
    const std::string* sound;
    float volume;
};

// Sound names made once: a shot plays one without building its name.
const std::string kHeroShot = "hero-shot";
const std::string kSuperShot = "super-shot";
const std::string kJackpotShot = "laser gun blast 01";

const Getter single = as<ShipBullet, &A::getBulletType01>;
const Getter dbl = as<ShipBullet_double, &A::getShipBullet_double>;
const Getter triL = as<ShipBullet_triple_left, &A::getShipBullet_triple_left>;
const Getter triR = as<ShipBullet_triple_right, &A::getShipBullet_triple_right>;
const Getter sw = as<ShipBullet_super_weapon, &A::get_ShipBullet_super_weapon>;
const Getter swDbl = as<ShipBullet_super_weapon_double, &A::get_ShipBullet_super_weapon_double>;
const Getter swL = as<ShipBullet_super_weapon_triple_left, &A::get_ShipBullet_super_weapon_triple_left>;
const Getter swR = as<ShipBullet_super_weapon_triple_right, &A::get_ShipBullet_super_weapon_triple_right>;
const Getter jp = as<ShipBullet_jackpot, &A::get_ShipBullet_jackpot>;
const Getter jpDbl = as<ShipBullet_jackpot_double, &A::get_ShipBullet_jackpot_double>;
const Getter jpL = as<ShipBullet_jackpot_triple_left, &A::get_ShipBullet_jackpot_triple_left>;
const Getter jpR = as<ShipBullet_jackpot_triple_right, &A::get_ShipBullet_jackpot_triple_right>;

/// Outside a jackpot.
const std::array<Shot, 8>& plainShots() {
    // Triple shots keep all offsets at 0 because the side bullets spread by their own sideways
    // flight; quad shots place two straight pairs apart instead.
    static const std::array<Shot, 8> shots = {{
        {&M::SHIP_BULLET, {single}, {0}, &kHeroShot, 0.7f},
        {&M::SHIP_BULLET_DOUBLE, {dbl}, {0}, &kHeroShot, 0.7f},
        {&M::SHIP_BULLET_TRIPLE, {single, triL, triR}, {0, 0, 0}, &kHeroShot, 0.7f},
        {&M::SHIP_BULLET_QUAD, {dbl, dbl}, {-80, 80}, &kHeroShot, 1.f},
        {&M::SHIP_BULLET_SUPER_WEAPON, {sw}, {0}, &kSuperShot, 0.7f},
        {&M::SHIP_BULLET_SUPER_WEAPON_DOUBLE, {swDbl}, {0}, &kSuperShot, 0.7f},
        {&M::SHIP_BULLET_SUPER_WEAPON_TRIPLE, {sw, swL, swR}, {0, 0, 0}, &kSuperShot, 0.7f},
        {&M::SHIP_BULLET_SUPER_WEAPON_QUAD, {swDbl, swDbl}, {-130, 130}, &kSuperShot, 0.7f},
    }};
    return shots;
}

/// While a jackpot runs: the piercing forms, all with "laser gun blast 01".
const std::array<Shot, 8>& jackpotShots() {
    // Must list the same kinds as plainShots: a kind found only there would spawn no player shot
    // while a jackpot runs.
    static const std::array<Shot, 8> shots = {{
        {&M::SHIP_BULLET, {jp}, {0}, &kJackpotShot, 0.7f},
        {&M::SHIP_BULLET_DOUBLE, {jpDbl}, {0}, &kJackpotShot, 0.7f},
        {&M::SHIP_BULLET_TRIPLE, {jp, jpL, jpR}, {0, 0, 0}, &kJackpotShot, 0.7f},
        {&M::SHIP_BULLET_QUAD, {jpDbl, jpDbl}, {-100, 100}, &kJackpotShot, 0.7f},
        {&M::SHIP_BULLET_SUPER_WEAPON, {jp}, {0}, &kJackpotShot, 0.7f},
        {&M::SHIP_BULLET_SUPER_WEAPON_DOUBLE, {jpDbl}, {0}, &kJackpotShot, 0.7f},
        {&M::SHIP_BULLET_SUPER_WEAPON_TRIPLE, {jp, jpL, jpR}, {0, 0, 0}, &kJackpotShot, 0.7f},
        {&M::SHIP_BULLET_SUPER_WEAPON_QUAD, {jpDbl, jpDbl}, {-100, 100}, &kJackpotShot, 0.7f},
    }};
    return shots;
}

// A function-local static is built on first use, so the map exists before the first registration
// reaches it.
std::map<std::string, BulletSpawner::PoolGetter>& enemyKinds() {
    static std::map<std::string, BulletSpawner::PoolGetter> kinds;
    return kinds;
}

} // namespace

void BulletSpawner::registerEnemyKind(const std::string& kind, PoolGetter getter) {
    if (getter)
        enemyKinds()[kind] = std::move(getter);
    else
        enemyKinds().erase(kind);
}

// Rows without a bulletKind are passed over. A kind that is already registered gets the new
// getter, so the last table registered wins.
void BulletSpawner::registerPlanetKinds(const std::vector<PlanetKind>& kinds) {
    for (const PlanetKind& row : kinds)
        if (!row.bulletKind.empty())
            registerEnemyKind(row.bulletKind,
                              [flag = row.flag, next = row.next]() -> std::shared_ptr<PoolObject> {
                                  // The lambda owns copies of flag and next, so it does not depend
                                  // on the table's lifetime. The flag is read again at each shot,
                                  // so a pool built after registration starts to fire without
                                  // registering again.
                                  return *flag ? next() : nullptr;
                              });
}

// Passes an empty getter, which registerEnemyKind turns into an erase. Removal goes by name alone,
// so it also drops an entry that another table has put under the same kind.
void BulletSpawner::unregisterPlanetKinds(const std::vector<PlanetKind>& kinds) {
    for (const PlanetKind& row : kinds)
        if (!row.bulletKind.empty())
            registerEnemyKind(row.bulletKind, {});
}

bool BulletSpawner::isEnemyKindRegistered(const std::string& kind) {
    return enemyKinds().count(kind) > 0;
}

bool BulletSpawner::isSilentKind(const std::string& kind) {
    return kind == ModelLocator::BULLET_BOSS_SATURN;
}

void BulletSpawner::spawnOne(const std::shared_ptr<PoolObject>& bullet, float x, float y) {
    bringIn(bullet, x, y, true);
}

// Returns true once a row matches, which tells spawnBullet to look no further; false means the
// kind is not a player shot.
bool BulletSpawner::spawnPlayerShot(const std::string& kind, engine::Point point) {
    const auto& table = ModelLocator::isJackpot ? jackpotShots() : plainShots();
    for (const Shot& shot : table) {
        if (*shot.kind != kind)
            continue;
        // Played once per shot, not per bullet, so a triple shot sounds once.
        playSound(*shot.sound, shot.volume);
        float c = point.x;
        for (std::size_t i = 0; i < shot.bullets.size() && shot.bullets[i]; ++i) {
            auto bullet = shot.bullets[i]();
            // Only the first bullet sets the centred left edge, and the others are offset from it.
            // With point.x 300 and a first bullet 40 wide, c is 280; the plain quad's pairs then
            // start at 280 minus and plus toPx(80).
            if (i == 0)
                c = point.x - bullet->objectWidth / 2.f;
            spawnOne(bullet, c + toPx(shot.offsets[i]), point.y);
        }
        return true;
    }
    return false;
}

void BulletSpawner::spawnBullet(const std::string& kind, engine::Point point) {
    if (spawnPlayerShot(kind, point))
        return;
    // Tested before the enemy map, so an enemy kind registered under the bomb's name would not be
    // reached.
    if (kind == ModelLocator::SHIP_BOMB) {
        auto bomb = AssetModel::getShipBomb();
        bringIn(bomb, point.x + bomb->objectWidth / 2.f, point.y, false);
        return;
    }
    auto it = enemyKinds().find(kind);
    if (it == enemyKinds().end())
        return;
    // The getter runs before the sound, so a kind whose pool is not built stays silent as well as
    // spawning nothing.
    auto bullet = it->second();
    if (!bullet)
        return;
    if (!isSilentKind(kind))
        playSound("alien-bullet", 1.f);
    // Enemy bullets are not centred here: the caller's x is used as it is.
    spawnOne(bullet, point.x, point.y);
}
