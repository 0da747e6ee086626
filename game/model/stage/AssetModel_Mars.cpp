/*
 * Supplies the table through which Mars's two warriors, bullet and meteorite are built by name,
 * measured and released. The shared base code does that work, and this table only says which pool,
 * flag and settings belong together.
 */
#include "game/model/stage/AssetModel_Mars.h"

#include "game/model/ModelLocator.h"
#include "game/view/game/bullet/mars/Bullet_Warrior.h"
#include "game/view/game/enemy/PlanetMeteorite.h"
#include "game/view/game/enemy/mars/MarsEnemy.h"
#include "game/view/game/enemy/mars/Warrior_1.h"
#include "game/view/game/enemy/mars/Warrior_2.h"

const std::vector<PlanetKind>& AssetModel_Mars::kinds() {
    // The meteorite takes its box divisor from MarsEnemy, so a change to that constant reaches the
    // rock too. Designated fields must stay in the order their type declares them.
    static const std::vector<PlanetKind> table = {
        enemyPoolKind(Warrior_1_Pool, IS_Warrior_1),
        enemyPoolKind(Warrior_2_Pool, IS_Warrior_2),
        enemyBulletKind(Bullet_Warrior_Pool, IS_Bullet_Warrior, looks(),
                        {ModelLocator::BULLET_WARRIOR_MARS, "warrior-bullet", 30.f, 2.8}),
        meteoriteKind(Meteorite_Pool, IS_Meteorite, looks(),
                      {.dumpName = "mars::Meteorite",
                       .width = 180.f,
                       .texture = "meteorite-1",
                       .leavesOnlyWhilePlaying = true,
                       .explosion = PlanetMeteorite::Explosion::WarriorCentred,
                       .boxDivisor = mars::MarsEnemy::BOX_DIVISOR}),
    };
    return table;
}
