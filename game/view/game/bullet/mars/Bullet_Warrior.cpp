/*
 * Passes Mars's art, the bullet kind, its texture and its height to PlanetEnemyBullet.
 */
#include "game/view/game/bullet/mars/Bullet_Warrior.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Mars.h"

namespace mars {

Bullet_Warrior::Bullet_Warrior()
    : PlanetEnemyBullet(AssetModel_Mars::looks(), ModelLocator::BULLET_WARRIOR_MARS, "warrior-bullet",
                        HEIGHT) {}

} // namespace mars
