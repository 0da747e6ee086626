#pragma once

#include "game/view/game/bullet/PlanetEnemyBullet.h"

namespace uranus {

/// A Uranus enemy bullet, fired by the first diver and both phoenix-path warriors.
/// Made from its row in `AssetModel_Uranus`'s kind table: the class only names the kind.
class Bullet_Warrior final : public PlanetEnemyBullet {
public:
    using PlanetEnemyBullet::PlanetEnemyBullet;
};

} // namespace uranus
