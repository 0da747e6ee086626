#pragma once

#include "game/model/stage/PlanetPool.h"
#include "game/view/game/PoolObject.h"

#include <functional>
#include <string>

class PlanetLooks;

/// What one enemy bullet kind of a planet is: its row in the planet's kind table.
struct EnemyBulletRow {
    std::string kind;       ///< the bullet kind (`ModelLocator::BULLET_...`), the bullet's `id`
    std::string texture;    ///< the look "patrol", from the planet's art
    float heightUnits = 30; ///< the look's height in design units
    double speed = 2.8;     ///< seconds per screen height of the fall (a flight time, not a speed)
};

/// A planet's enemy bullet, made from its kind's row: one look "patrol" from the planet's art, no
/// hit box (levels test its own bounds), and a straight fall of two screen heights in `speed` x 2
/// seconds on the bullets scheduler. Not a player bullet (`ABullet`), which is how the collision
/// passes tell them apart. Each planet's bullet kinds (`earth::Bullet_Warrior` ...) are this class.
class PlanetEnemyBullet : public PoolObject {
public:
    /// `looks`: the planet's art, which outlives the bullet.
    PlanetEnemyBullet(const PlanetLooks& looks, EnemyBulletRow row);

    /// Starts the flight from the unfreeze point. A bullet handed out again while it still flies
    /// starts this one new flight and stands once in the bullet collection.
    void unfreeze() override;
    /// Parks the bullet and takes it out of the stage's bullet collection.
    void freeze() override;
    /// The kind's flight time per screen height, in seconds.
    double speed() const { return _row.speed; }
    const EnemyBulletRow& row() const { return _row; }

private:
    EnemyBulletRow _row;
};

/// The kind-table row of a planet's enemy bullet pool: bullets of `row` from the art of `looks`,
/// handed out by the bullet spawner for `row.kind` while the pool exists. `T` is the kind's
/// named bullet class.
template <class T>
PlanetKind enemyBulletKind(PlanetPool<T>& pool, bool& flag, const PlanetLooks& looks,
                           const EnemyBulletRow& row) {
    return bulletPoolKind(pool, flag, row.kind, std::cref(looks), row);
}
