#pragma once

#include "game/view/game/bullet/PlanetEnemyBullet.h"

namespace jupiter {

/// The Jupiter enemy bullet, fired by both phoenixes and, seven at a time, by the boss.
/// Made from its row in `AssetModel_Jupiter`'s kind table: the class only names the kind.
class Bullet_Warrior final : public PlanetEnemyBullet {
public:
    using PlanetEnemyBullet::PlanetEnemyBullet;
};

} // namespace jupiter
