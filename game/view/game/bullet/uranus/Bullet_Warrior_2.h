#pragma once

#include "game/view/game/bullet/PlanetEnemyBullet.h"

namespace uranus {

/// The other Uranus enemy bullet.
/// Made from its row in `AssetModel_Uranus`'s kind table: the class only names the kind.
class Bullet_Warrior_2 final : public PlanetEnemyBullet {
public:
    using PlanetEnemyBullet::PlanetEnemyBullet;
};

} // namespace uranus
