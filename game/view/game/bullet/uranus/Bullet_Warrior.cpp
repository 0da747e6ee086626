/*
 * Builds one bullet kind by handing the base the Uranus look table, its kind key, texture name and
 * height.
 */
#include "game/view/game/bullet/uranus/Bullet_Warrior.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Uranus.h"

namespace uranus {

Bullet_Warrior::Bullet_Warrior()
    : PlanetEnemyBullet(AssetModel_Uranus::looks(), ModelLocator::BULLET_WARRIOR_URANUS, "bullet-phoenix",
                        HEIGHT) {
    // Set after the base constructor, so this value stands over any the base gave.
    SPEED = 2.4;
}

} // namespace uranus
