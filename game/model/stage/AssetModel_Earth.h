#pragma once

#include "game/model/stage/PlanetAssetModel.h"

#include <vector>

class PlanetMeteorite;
namespace earth {
class Warrior_1;
class Warrior_2;
class Warrior_3;
class Bullet_Warrior;
class Bullet_Warrior_3;
} // namespace earth

/// Earth's asset model: the planet's asset manager and the cyclic pools of its enemies and
/// enemy bullets. `AM` must be loaded before any pool is built (the enemies and bullets read
/// their textures from it when they are made).
class AssetModel_Earth : public PlanetAssetModel<AssetModel_Earth> {
public:
    static constexpr const char* NAME = "AssetModel_Earth";
    static constexpr const char* ART_NAME = "earth";

    OSTREVANE_PLANET_POOL(earth::Warrior_1, Warrior_1)
    OSTREVANE_PLANET_POOL(earth::Warrior_2, Warrior_2)
    OSTREVANE_PLANET_POOL(earth::Warrior_3, Warrior_3)
    OSTREVANE_PLANET_POOL(earth::Bullet_Warrior, Bullet_Warrior)
    OSTREVANE_PLANET_POOL(earth::Bullet_Warrior_3, Bullet_Warrior_3)
    OSTREVANE_PLANET_POOL(::PlanetMeteorite, Meteorite)

    /// The kind table, in purge order.
    static const std::vector<PlanetKind>& kinds();
};
