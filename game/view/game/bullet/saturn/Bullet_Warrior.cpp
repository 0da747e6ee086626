/*
 * Builds one bullet kind by handing the base the Saturn look table, its kind key, texture name and
 * height.
 */
#include "game/view/game/bullet/saturn/Bullet_Warrior.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Saturn.h"

namespace saturn {

Bullet_Warrior::Bullet_Warrior()
    : PlanetEnemyBullet(AssetModel_Saturn::looks(), ModelLocator::BULLET_WARRIOR_SATURN, "bullet-phoenix",
                        HEIGHT) {
    // Set after the base constructor, so this value stands over any the base gave.
    SPEED = 2.6;
}

} // namespace saturn
