#pragma once

#include "game/model/stage/APlanetAssetModel.h"
#include "game/model/stage/PlanetPool.h"

#include <memory>
#include <string>

namespace engine {
class AssetManager;
}
namespace mars {
class Warrior_1;
class Warrior_2;
class Bullet_Warrior;
class Meteorite;
} // namespace mars

/// Mars's asset model: the planet's asset manager and the cyclic pools of its two warriors,
/// its meteorite and its enemy bullet. Static members only. `AM` must be loaded before any
/// pool is built (the enemies and the bullet read their textures from it when they are made).
class AssetModel_Mars : public APlanetAssetModel {
public:
    AssetModel_Mars() = delete;

    /// The planet's asset manager; unset while no Mars art is loaded.
    inline static std::shared_ptr<engine::AssetManager> AM;

#define OSTREVANE_MARS_POOL(Kind)                                                                            \
    inline static PlanetPool<mars::Kind> Kind##_Pool{#Kind};                                                 \
    inline static bool IS_##Kind = false;                                                                    \
    static void initialize_##Kind##_Pool(unsigned int n);                                                    \
    static std::shared_ptr<mars::Kind> get_##Kind();

    OSTREVANE_MARS_POOL(Warrior_1)
    OSTREVANE_MARS_POOL(Warrior_2)
    OSTREVANE_MARS_POOL(Bullet_Warrior)
    OSTREVANE_MARS_POOL(Meteorite)
#undef OSTREVANE_MARS_POOL

    /// Whether the pool of `kind` ("Warrior_1", "Warrior_2", "Bullet_Warrior", "Meteorite") exists.
    static bool isBuilt(const std::string& kind);
    /// Builds the pool of `kind` with `n` objects; throws std::invalid_argument for an unknown kind.
    static void build(const std::string& kind, unsigned int n);
    /// The size of the pool of `kind` (0 when it does not exist).
    static unsigned int sizeOf(const std::string& kind);

    /// Frees every pool that exists (first warrior, second warrior, bullet, meteorite), then the
    /// asset manager. Safe without a manager and when called twice.
    static void purge();
};
