#pragma once

#include "game/view/game/bullet/PlanetEnemyBullet.h"

namespace neptune {

/// The Neptune enemy bullet, fired by all four Neptune warriors.
/// Made from its row in `AssetModel_Neptune`'s kind table: the class only names the kind.
class Bullet_Warrior final : public PlanetEnemyBullet {
public:
    using PlanetEnemyBullet::PlanetEnemyBullet;
};

} // namespace neptune
