#pragma once

#include "game/view/game/bullet/PlanetEnemyBullet.h"

namespace saturn {

/// The second Saturn warrior bullet, fired by the second squadron warrior.
/// Made from its row in `AssetModel_Saturn`'s kind table: the class only names the kind.
class Bullet_Warrior_2 final : public PlanetEnemyBullet {
public:
    using PlanetEnemyBullet::PlanetEnemyBullet;
};

} // namespace saturn
