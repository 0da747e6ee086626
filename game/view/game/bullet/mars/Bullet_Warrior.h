#pragma once

#include "game/view/game/bullet/PlanetEnemyBullet.h"

namespace mars {

/// The Mars enemy bullet, fired by both Mars warriors.
/// Made from its row in `AssetModel_Mars`'s kind table: the class only names the kind.
class Bullet_Warrior final : public PlanetEnemyBullet {
public:
    using PlanetEnemyBullet::PlanetEnemyBullet;
};

} // namespace mars
