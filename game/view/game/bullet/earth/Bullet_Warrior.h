#pragma once

#include "game/view/game/bullet/PlanetEnemyBullet.h"

namespace earth {

/// The shot of the two Earth fighters.
/// Made from its row in `AssetModel_Earth`'s kind table: the class only names the kind.
class Bullet_Warrior final : public PlanetEnemyBullet {
public:
    using PlanetEnemyBullet::PlanetEnemyBullet;
};

} // namespace earth
