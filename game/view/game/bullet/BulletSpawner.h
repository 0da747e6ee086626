#pragma once

#include "game/view/game/ASpawner.h"

#include "engine/geom/Point.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct PlanetKind;

/// The stage's one entry point for every shot: the player's shots in every form (plain, super
/// weapon, jackpot), the bomb, and every enemy bullet kind.
///
/// Enemy kinds are data: each planet's stage controller registers the bullet kinds of its
/// planet's kind table (`registerPlanetKinds`) before it builds a level, and unregisters them
/// when the planet's art goes. A kind no one registered spawns nothing, and so does a
/// registered kind whose pool is not built (levels build their pools on demand).
class BulletSpawner : public ASpawner {
public:
    using PoolGetter = std::function<std::shared_ptr<PoolObject>()>;

    using ASpawner::ASpawner;

    /// Spawns the shot `kind` at `point` (stage coordinates); an unknown kind does nothing.
    void spawnBullet(const std::string& kind, engine::Point point);

    /// Registers (or replaces) the pool of an enemy bullet kind; "alien-bullet" plays with each
    /// shot unless the kind is silent. An empty getter unregisters the kind; a getter that hands
    /// out nothing spawns nothing and plays nothing.
    static void registerEnemyKind(const std::string& kind, PoolGetter getter);
    /// Registers every row of a planet's kind table that has a `bulletKind`: the kind hands out
    /// the next object of the row's pool while that pool is built, nothing otherwise.
    static void registerPlanetKinds(const std::vector<PlanetKind>& kinds);
    /// Unregisters the bullet kinds of a planet's kind table.
    static void unregisterPlanetKinds(const std::vector<PlanetKind>& kinds);
    static bool isEnemyKindRegistered(const std::string& kind);
    /// The enemy kinds that fire without a sound.
    static bool isSilentKind(const std::string& kind);

private:
    bool spawnPlayerShot(const std::string& kind, engine::Point point);
    void spawnOne(const std::shared_ptr<PoolObject>& bullet, float x, float y);
};
