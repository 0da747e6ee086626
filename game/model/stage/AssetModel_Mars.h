#pragma once

#include "game/model/stage/PlanetAssetModel.h"

#include <vector>

class PlanetMeteorite;
namespace mars {
class Warrior_1;
class Warrior_2;
class Bullet_Warrior;
} // namespace mars

/// Mars's asset model: the planet's asset manager and the cyclic pools of its two warriors, its
/// enemy bullet and its meteorite. `AM` must be loaded before any pool is built (the enemies and
/// the bullet read their textures from it when they are made).
class AssetModel_Mars : public PlanetAssetModel<AssetModel_Mars> {
public:
    static constexpr const char* NAME = "AssetModel_Mars";
    static constexpr const char* ART_NAME = "mars";

    OSTREVANE_PLANET_POOL(mars::Warrior_1, Warrior_1)
    OSTREVANE_PLANET_POOL(mars::Warrior_2, Warrior_2)
    OSTREVANE_PLANET_POOL(mars::Bullet_Warrior, Bullet_Warrior)
    OSTREVANE_PLANET_POOL(::PlanetMeteorite, Meteorite)

    /// The kind table, in purge order: first warrior, second warrior, enemy bullet, meteorite.
    static const std::vector<PlanetKind>& kinds();
};
