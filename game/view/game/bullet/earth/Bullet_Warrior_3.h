#pragma once

#include "game/view/game/bullet/PlanetEnemyBullet.h"

namespace earth {

/// The shot of the Earth winged enemy.
/// Made from its row in `AssetModel_Earth`'s kind table: the class only names the kind.
class Bullet_Warrior_3 final : public PlanetEnemyBullet {
public:
    using PlanetEnemyBullet::PlanetEnemyBullet;
};

} // namespace earth
