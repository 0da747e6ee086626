/*
 * Passes Earth's art, the bullet kind, its texture and a height of 30 to PlanetEnemyBullet.
 */
#include "game/view/game/bullet/earth/Bullet_Warrior.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Earth.h"

namespace earth {

Bullet_Warrior::Bullet_Warrior()
    : PlanetEnemyBullet(AssetModel_Earth::looks(), ModelLocator::BULLET_WARRIOR_EARTH, "warrior-bullet",
                        30.f) {}

} // namespace earth
