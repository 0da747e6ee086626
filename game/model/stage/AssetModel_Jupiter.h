#pragma once

#include "game/model/stage/PlanetAssetModel.h"

#include <vector>

class PlanetMeteorite;
class Phoenix1;
class Phoenix2;
class BlueBird;
class PinkBird;
namespace jupiter {
class Boss;
class Bullet_Warrior;
} // namespace jupiter

/// Jupiter's asset model: the planet's asset manager and the cyclic pools of its two phoenixes,
/// its two egg-born birds, its meteorite, its boss and its enemy bullet. `AM` must be loaded
/// before any pool is built (every Jupiter object reads its textures from it when it is made).
class AssetModel_Jupiter : public PlanetAssetModel<AssetModel_Jupiter> {
public:
    static constexpr const char* NAME = "AssetModel_Jupiter";
    static constexpr const char* ART_NAME = "jupiter";

    OSTREVANE_PLANET_POOL(Phoenix1, Warrior_1)
    OSTREVANE_PLANET_POOL(Phoenix2, Warrior_2)
    OSTREVANE_PLANET_POOL(BlueBird, Warrior_3)
    OSTREVANE_PLANET_POOL(PinkBird, Warrior_4)
    OSTREVANE_PLANET_POOL(::PlanetMeteorite, Meteorite)
    OSTREVANE_PLANET_POOL(jupiter::Boss, Boss)
    OSTREVANE_PLANET_POOL(jupiter::Bullet_Warrior, Bullet_Warrior)

    /// The kind table, in purge order: Warrior_1 to Warrior_4, Meteorite, Boss, Bullet_Warrior.
    static const std::vector<PlanetKind>& kinds();
};
