#include "game/view/game/bullet/earth/Bullet_Warrior_3.h"

#include "game/model/ModelLocator.h"

namespace earth {

Bullet_Warrior_3::Bullet_Warrior_3()
    : EarthEnemyBullet(ModelLocator::BULLET_WARRIOR_3_EARTH, "warrior-3-bullet", 50.f) {}

} // namespace earth
