/*
 * Lists what Jupiter can pool, so that a kind name passed to the shared build, size or purge code
 * reaches the right pool and flag. The four Warrior pools hold the phoenixes and birds, so callers
 * ask for "Warrior_3" to get a BlueBird.
 */
#include "game/model/stage/AssetModel_Jupiter.h"

#include "game/model/ModelLocator.h"
#include "game/view/game/bullet/jupiter/Bullet_Warrior.h"
#include "game/view/game/enemy/PlanetMeteorite.h"
#include "game/view/game/enemy/jupiter/BlueBird.h"
#include "game/view/game/enemy/jupiter/Boss.h"
#include "game/view/game/enemy/jupiter/Phoenix1.h"
#include "game/view/game/enemy/jupiter/Phoenix2.h"
#include "game/view/game/enemy/jupiter/PinkBird.h"

const std::vector<PlanetKind>& AssetModel_Jupiter::kinds() {
    // Row order is release order, so moving a row changes the purge. The meteorite names no
    // explosion or fall range and so keeps the defaults of its settings type.
    static const std::vector<PlanetKind> table = {
        enemyPoolKind(Warrior_1_Pool, IS_Warrior_1),
        enemyPoolKind(Warrior_2_Pool, IS_Warrior_2),
        enemyPoolKind(Warrior_3_Pool, IS_Warrior_3),
        enemyPoolKind(Warrior_4_Pool, IS_Warrior_4),
        meteoriteKind(Meteorite_Pool, IS_Meteorite, looks(),
                      {.dumpName = "jupiter::Meteorite",
                       .width = 148.f,
                       .texture = "meteorite-1",
                       .leavesOnlyWhilePlaying = true}),
        enemyPoolKind(Boss_Pool, IS_Boss),
        enemyBulletKind(Bullet_Warrior_Pool, IS_Bullet_Warrior, looks(),
                        {ModelLocator::BULLET_WARRIOR_JUPITER, "bullet-phoenix", 30.f, 2.8}),
    };
    return table;
}
