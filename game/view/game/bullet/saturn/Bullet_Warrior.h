#pragma once

#include "game/view/game/bullet/PlanetEnemyBullet.h"

namespace saturn {

/// The Saturn warrior bullet, fired by the first and third squadron warriors and the egg-born warrior.
/// Made from its row in `AssetModel_Saturn`'s kind table: the class only names the kind.
class Bullet_Warrior final : public PlanetEnemyBullet {
public:
    using PlanetEnemyBullet::PlanetEnemyBullet;
};

} // namespace saturn
