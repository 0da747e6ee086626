#pragma once

#include "game/model/stage/APlanetAssetModel.h"
#include "game/model/stage/PlanetPool.h"

#include <memory>
#include <string>

namespace engine {
class AssetManager;
}
namespace earth {
class Warrior_1;
class Warrior_2;
class Warrior_3;
class Bullet_Warrior;
class Bullet_Warrior_3;
class Meteorite;
} // namespace earth

/// Earth's asset model: the planet's asset manager and the cyclic pools of its enemies and
/// enemy bullets. Static members only. `AM` must be loaded before any pool is built (the
/// enemies and bullets read their textures from it when they are made).
class AssetModel_Earth : public APlanetAssetModel {
public:
    AssetModel_Earth() = delete;

    /// The planet's asset manager; unset while no Earth art is loaded.
    inline static std::shared_ptr<engine::AssetManager> AM;

#define OSTREVANE_EARTH_POOL(Kind)                                                                           \
    inline static PlanetPool<earth::Kind> Kind##_Pool{#Kind};                                                \
    inline static bool IS_##Kind = false;                                                                    \
    static void initialize_##Kind##_Pool(unsigned int n);                                                    \
    static std::shared_ptr<earth::Kind> get_##Kind();

    OSTREVANE_EARTH_POOL(Warrior_1)
    OSTREVANE_EARTH_POOL(Warrior_2)
    OSTREVANE_EARTH_POOL(Warrior_3)
    OSTREVANE_EARTH_POOL(Bullet_Warrior)
    OSTREVANE_EARTH_POOL(Bullet_Warrior_3)
    OSTREVANE_EARTH_POOL(Meteorite)
#undef OSTREVANE_EARTH_POOL

    /// Whether the pool of `kind` ("Warrior_1" ... "Meteorite") exists; false for other names.
    static bool isBuilt(const std::string& kind);
    /// Builds the pool of `kind` with `n` objects; throws std::invalid_argument for an unknown kind.
    static void build(const std::string& kind, unsigned int n);
    /// The size of the pool of `kind` (0 when it does not exist).
    static unsigned int sizeOf(const std::string& kind);

    /// Frees every pool and then the asset manager; nothing while `AM` is unset.
    static void purge();
};
