/*
 * Gathers Saturn's warriors, boss, meteorite and bullets into the table that the shared code walks
 * to build a pool by name, report its size or purge them all. Enemies come first and bullets last,
 * and the purge follows that order.
 */
#include "game/model/stage/AssetModel_Saturn.h"

#include "game/model/ModelLocator.h"
#include "game/view/game/bullet/saturn/Bullet_Boss.h"
#include "game/view/game/bullet/saturn/Bullet_Warrior.h"
#include "game/view/game/bullet/saturn/Bullet_Warrior_2.h"
#include "game/view/game/enemy/PlanetMeteorite.h"
#include "game/view/game/enemy/saturn/Boss.h"
#include "game/view/game/enemy/saturn/Warrior_1.h"
#include "game/view/game/enemy/saturn/Warrior_2.h"
#include "game/view/game/enemy/saturn/Warrior_3.h"
#include "game/view/game/enemy/saturn/Warrior_4.h"

const std::vector<PlanetKind>& AssetModel_Saturn::kinds() {
    // The two warrior bullets share 30 but differ in texture and in their last number, 2.6 against
    // 2.3. The boss bullet uses another helper, which takes neither looks nor a texture name here,
    // only its pool, flag and bullet type.
    static const std::vector<PlanetKind> table = {
        enemyPoolKind(Warrior_1_Pool, IS_Warrior_1),
        enemyPoolKind(Warrior_2_Pool, IS_Warrior_2),
        enemyPoolKind(Warrior_3_Pool, IS_Warrior_3),
        enemyPoolKind(Warrior_4_Pool, IS_Warrior_4),
        enemyPoolKind(Boss_Pool, IS_Boss),
        meteoriteKind(Meteorite_Pool, IS_Meteorite, looks(),
                      {.dumpName = "saturn::Meteorite", .width = 100.f, .texture = "meteorite"}),
        enemyBulletKind(Bullet_Warrior_Pool, IS_Bullet_Warrior, looks(),
                        {ModelLocator::BULLET_WARRIOR_SATURN, "bullet-phoenix", 30.f, 2.6}),
        enemyBulletKind(Bullet_Warrior_2_Pool, IS_Bullet_Warrior_2, looks(),
                        {ModelLocator::BULLET_WARRIOR_2_SATURN, "bullet-phoenix2", 30.f, 2.3}),
        bulletPoolKind(Bullet_Boss_Pool, IS_Bullet_Boss, ModelLocator::BULLET_BOSS_SATURN),
    };
    return table;
}
