/*
 * Passes Jupiter's art, the bullet kind and its texture to PlanetEnemyBullet, then sets SPEED to
 * 2.8.
 */
#include "game/view/game/bullet/jupiter/Bullet_Warrior.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Jupiter.h"

namespace jupiter {

Bullet_Warrior::Bullet_Warrior()
    : PlanetEnemyBullet(AssetModel_Jupiter::looks(), ModelLocator::BULLET_WARRIOR_JUPITER, "bullet-phoenix",
                        HEIGHT) {
    SPEED = 2.8;
}

} // namespace jupiter
