/*
 * Builds one bullet kind from the Saturn look table, with its own kind key and texture, at the
 * base's height constant.
 */
#include "game/view/game/bullet/saturn/Bullet_Warrior_2.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Saturn.h"

namespace saturn {

Bullet_Warrior_2::Bullet_Warrior_2()
    : PlanetEnemyBullet(AssetModel_Saturn::looks(), ModelLocator::BULLET_WARRIOR_2_SATURN, "bullet-phoenix2",
                        HEIGHT) {
    // Runs after the base constructor, so this value is the one that stays.
    SPEED = 2.3;
}

} // namespace saturn
