#pragma once

#include "game/model/stage/PlanetAssetModel.h"

#include <vector>

class FortressExplosion;
class Spacefortress;
namespace neptune {
class Warrior_1;
class Warrior_2;
class Warrior_3;
class Warrior_4;
class Bullet_Warrior;
} // namespace neptune

/// Neptune's asset model: the planet's asset manager and the cyclic pools of its four warriors
/// (the wide egg-born bird, the two phoenix-path warriors and the three-hit warrior) and of its
/// one enemy bullet. `AM` must be loaded before any pool is built (every Neptune object reads its
/// textures from it when it is made). Building a pool that exists first purges the old one
/// (parked, released, detached). The fortress battle's two single objects live here as well.
class AssetModel_Neptune : public PlanetAssetModel<AssetModel_Neptune> {
public:
    static constexpr const char* NAME = "AssetModel_Neptune";
    static constexpr const char* ART_NAME = "neptune";

    OSTREVANE_PLANET_POOL(neptune::Warrior_1, Warrior_1)
    OSTREVANE_PLANET_POOL(neptune::Warrior_2, Warrior_2)
    OSTREVANE_PLANET_POOL(neptune::Warrior_3, Warrior_3)
    OSTREVANE_PLANET_POOL(neptune::Warrior_4, Warrior_4)
    OSTREVANE_PLANET_POOL(neptune::Bullet_Warrior, Bullet_Warrior)

    /// The kind table, in purge order: Warrior_1 to Warrior_4, then Bullet_Warrior.
    static const std::vector<PlanetKind>& kinds();

    /// The fortress battle's body and explosion, made from this load of the art: absent until
    /// made, released by `purge` before the asset manager.
    inline static std::shared_ptr<Spacefortress> spacefortress;
    inline static std::shared_ptr<FortressExplosion> fortressExplosion;
    /// Makes `spacefortress` when it is absent; std::logic_error while `AM` is unset.
    static void initializeSpacefortress();
    /// Makes `fortressExplosion` when it is absent; std::logic_error while `AM` is unset.
    static void initializeFortressExplosion();
    /// Parks, releases and detaches the two single objects, and clears their handles.
    static void releaseFortressObjects();
    /// Frees every pool in table order and clears its flag, then the fortress battle's single
    /// objects, then the asset manager (which abandons a load in flight); null-safe and idempotent.
    static void purge();
};
