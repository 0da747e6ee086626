#include "game/view/game/bullet/earth/Bullet_Warrior.h"

#include "game/model/ModelLocator.h"

namespace earth {

Bullet_Warrior::Bullet_Warrior()
    : EarthEnemyBullet(ModelLocator::BULLET_WARRIOR_EARTH, "warrior-bullet", 30.f) {}

} // namespace earth
