/*
 * Passes Earth's art, the winged enemy's bullet kind, its texture and a height of 50 to
 * PlanetEnemyBullet.
 */
#include "game/view/game/bullet/earth/Bullet_Warrior_3.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Earth.h"

namespace earth {

Bullet_Warrior_3::Bullet_Warrior_3()
    : PlanetEnemyBullet(AssetModel_Earth::looks(), ModelLocator::BULLET_WARRIOR_3_EARTH, "warrior-3-bullet",
                        50.f) {}

} // namespace earth
