/*
 * Describes Earth's pooled enemies, bullets and meteorite as one table, which the shared build,
 * size and purge code searches by kind name. Each row ties a pool to its flag and, for bullets and
 * the meteorite, to the planet's looks and their settings.
 */
#include "game/model/stage/AssetModel_Earth.h"

#include "game/model/ModelLocator.h"
#include "game/view/game/bullet/earth/Bullet_Warrior.h"
#include "game/view/game/bullet/earth/Bullet_Warrior_3.h"
#include "game/view/game/enemy/PlanetMeteorite.h"
#include "game/view/game/enemy/earth/Warrior_1.h"
#include "game/view/game/enemy/earth/Warrior_2.h"
#include "game/view/game/enemy/earth/Warrior_3.h"

const std::vector<PlanetKind>& AssetModel_Earth::kinds() {
    // Made once, on the first call, and kept for the whole run. The looks are given the address of
    // `AM`, not its value at that moment, so the table is not remade when the art is reloaded.
    static const std::vector<PlanetKind> table = {
        enemyPoolKind(Warrior_1_Pool, IS_Warrior_1),
        enemyPoolKind(Warrior_2_Pool, IS_Warrior_2),
        enemyPoolKind(Warrior_3_Pool, IS_Warrior_3),
        enemyBulletKind(Bullet_Warrior_Pool, IS_Bullet_Warrior, looks(),
                        {ModelLocator::BULLET_WARRIOR_EARTH, "warrior-bullet", 30.f, 2.8}),
        enemyBulletKind(Bullet_Warrior_3_Pool, IS_Bullet_Warrior_3, looks(),
                        {ModelLocator::BULLET_WARRIOR_3_EARTH, "warrior-3-bullet", 50.f, 2.0}),
        meteoriteKind(Meteorite_Pool, IS_Meteorite, looks(),
                      {.dumpName = "earth::Meteorite",
                       .width = 180.f,
                       .texture = "meteorite-1",
                       .leavesOnlyWhilePlaying = true,
                       .explosion = PlanetMeteorite::Explosion::WarriorCentred,
                       .fallMin = 4.0,
                       .fallMax = 5.0}),
    };
    return table;
}
