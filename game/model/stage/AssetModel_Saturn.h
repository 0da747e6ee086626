#pragma once

#include "game/model/stage/PlanetAssetModel.h"

#include <vector>

class PlanetMeteorite;
class Bullet_Boss;
namespace saturn {
class Warrior_1;
class Warrior_2;
class Warrior_3;
class Warrior_4;
class Boss;
class Bullet_Warrior;
class Bullet_Warrior_2;
} // namespace saturn

/// Saturn's asset model: the planet's asset manager and the cyclic pools of its three squadron
/// warriors, its egg-born warrior, its boss, its meteorite and its three enemy bullets. `AM` must
/// be loaded before any pool is built (every Saturn object reads its textures from it when it is
/// made). Building a pool that exists first purges the old one (parked, released, detached).
class AssetModel_Saturn : public PlanetAssetModel<AssetModel_Saturn> {
public:
    static constexpr const char* NAME = "AssetModel_Saturn";
    static constexpr const char* ART_NAME = "saturn";

    OSTREVANE_PLANET_POOL(saturn::Warrior_1, Warrior_1)
    OSTREVANE_PLANET_POOL(saturn::Warrior_2, Warrior_2)
    OSTREVANE_PLANET_POOL(saturn::Warrior_3, Warrior_3)
    OSTREVANE_PLANET_POOL(saturn::Warrior_4, Warrior_4)
    OSTREVANE_PLANET_POOL(saturn::Boss, Boss)
    OSTREVANE_PLANET_POOL(::PlanetMeteorite, Meteorite)
    OSTREVANE_PLANET_POOL(saturn::Bullet_Warrior, Bullet_Warrior)
    OSTREVANE_PLANET_POOL(saturn::Bullet_Warrior_2, Bullet_Warrior_2)
    OSTREVANE_PLANET_POOL(Bullet_Boss, Bullet_Boss)

    /// The kind table, in purge order: Warrior_1 to Warrior_4, Boss, Meteorite, then the bullets.
    static const std::vector<PlanetKind>& kinds();
};
