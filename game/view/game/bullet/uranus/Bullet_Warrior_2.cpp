/*
 * Builds one bullet kind from the Uranus look table, with its own kind key and texture, at the
 * base's height constant.
 */
#include "game/view/game/bullet/uranus/Bullet_Warrior_2.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Uranus.h"

namespace uranus {

Bullet_Warrior_2::Bullet_Warrior_2()
    : PlanetEnemyBullet(AssetModel_Uranus::looks(), ModelLocator::BULLET_WARRIOR_2_URANUS, "bullet-phoenix2",
                        HEIGHT) {
    // Runs after the base constructor, so this value is the one that stays.
    SPEED = 2.4;
}

} // namespace uranus
