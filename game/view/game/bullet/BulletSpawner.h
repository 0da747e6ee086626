#pragma once

#include "game/view/game/ASpawner.h"

#include "engine/geom/Point.h"

#include <functional>
#include <memory>
#include <string>

/// The stage's one entry point for every shot: the player's shots in every form (plain, super
/// weapon, jackpot), the bomb, and every enemy bullet kind.
///
/// Enemy kinds are data: each planet's asset model registers the pool getter of its bullet
/// kinds (`registerEnemyKind`) when it builds that pool; a kind no one registered spawns nothing.
class BulletSpawner : public ASpawner {
public:
    using PoolGetter = std::function<std::shared_ptr<PoolObject>()>;

    using ASpawner::ASpawner;

    /// Spawns the shot `kind` at `point` (stage coordinates); an unknown kind does nothing.
    void spawnBullet(const std::string& kind, engine::Point point);

    /// Registers (or replaces) the pool of an enemy bullet kind; "alien-bullet" plays with each
    /// shot unless the kind is silent. An empty getter unregisters the kind.
    static void registerEnemyKind(const std::string& kind, PoolGetter getter);
    static bool isEnemyKindRegistered(const std::string& kind);
    /// The enemy kinds that fire without a sound.
    static bool isSilentKind(const std::string& kind);

private:
    bool spawnPlayerShot(const std::string& kind, engine::Point point);
    void spawnOne(const std::shared_ptr<PoolObject>& bullet, float x, float y);
};
