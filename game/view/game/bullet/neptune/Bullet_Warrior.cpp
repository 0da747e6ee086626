/*
 * Passes Neptune's art, the bullet kind and its texture to PlanetEnemyBullet, then sets SPEED to
 * 2.8.
 */
#include "game/view/game/bullet/neptune/Bullet_Warrior.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Neptune.h"

namespace neptune {

Bullet_Warrior::Bullet_Warrior()
    : PlanetEnemyBullet(AssetModel_Neptune::looks(), ModelLocator::BULLET_WARRIOR_NEPTUNE, "bullet-warrior",
                        HEIGHT) {
    SPEED = 2.8;
}

} // namespace neptune
