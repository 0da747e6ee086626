#pragma once

#include "game/model/stage/PlanetAssetModel.h"

#include <vector>

class PlanetMeteorite;
class Bomb;
class Warrior_5;
namespace uranus {
class Warrior_1;
class Warrior_2;
class Warrior_3;
class Warrior_4;
class Bullet_Warrior;
class Bullet_Warrior_2;
} // namespace uranus

/// Uranus's asset model, shared by the Uranus campaign and the endless mode: the planet's asset
/// manager and the cyclic pools of its three divers, its two phoenix-path warriors, its bomb, its
/// two meteorites and its two enemy bullets. `AM` must be loaded before any pool is built (every
/// Uranus object reads its textures from it when it is made). Building a pool that exists first
/// purges the old one (parked, released, detached); whoever leaves the planet purges the store.
class AssetModel_Uranus : public PlanetAssetModel<AssetModel_Uranus> {
public:
    static constexpr const char* NAME = "AssetModel_Uranus";
    static constexpr const char* ART_NAME = "uranus";

    OSTREVANE_PLANET_POOL(uranus::Warrior_1, Warrior_1)
    OSTREVANE_PLANET_POOL(uranus::Warrior_2, Warrior_2)
    OSTREVANE_PLANET_POOL(uranus::Warrior_3, Warrior_3)
    OSTREVANE_PLANET_POOL(uranus::Warrior_4, Warrior_4)
    OSTREVANE_PLANET_POOL(::Warrior_5, Warrior_5)
    OSTREVANE_PLANET_POOL(::Bomb, Bomb)
    OSTREVANE_PLANET_POOL(::PlanetMeteorite, Meteorite)
    OSTREVANE_PLANET_POOL(::PlanetMeteorite, MeteoriteBlue)
    OSTREVANE_PLANET_POOL(uranus::Bullet_Warrior, Bullet_Warrior)
    OSTREVANE_PLANET_POOL(uranus::Bullet_Warrior_2, Bullet_Warrior_2)

    /// The kind table, in purge order: Warrior_1 to Warrior_5, Bomb, the two meteorites, then the
    /// bullets.
    static const std::vector<PlanetKind>& kinds();
};
