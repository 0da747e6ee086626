/*
 * Holds the table behind Uranus's pools, which the shared code searches by kind name to build or
 * measure one pool and walks from top to bottom to purge them all. Two of its rows pool the same
 * meteorite class with different settings, so the kind name, not the class, tells them apart.
 */
#include "game/model/stage/AssetModel_Uranus.h"

#include "game/model/ModelLocator.h"
#include "game/view/game/bullet/uranus/Bullet_Warrior.h"
#include "game/view/game/bullet/uranus/Bullet_Warrior_2.h"
#include "game/view/game/enemy/PlanetMeteorite.h"
#include "game/view/game/enemy/uranus/Bomb.h"
#include "game/view/game/enemy/uranus/Warrior_1.h"
#include "game/view/game/enemy/uranus/Warrior_2.h"
#include "game/view/game/enemy/uranus/Warrior_3.h"
#include "game/view/game/enemy/uranus/Warrior_4.h"
#include "game/view/game/enemy/uranus/Warrior_5.h"

const std::vector<PlanetKind>& AssetModel_Uranus::kinds() {
    // "Meteorite" gives rocks 160 wide with a fall range of 5.0 to 6.0, while "MeteoriteBlue"
    // gives rocks 120 wide with the default range. Each has its own pool and flag, so one can be
    // built without the other.
    static const std::vector<PlanetKind> table = {
        enemyPoolKind(Warrior_1_Pool, IS_Warrior_1),
        enemyPoolKind(Warrior_2_Pool, IS_Warrior_2),
        enemyPoolKind(Warrior_3_Pool, IS_Warrior_3),
        enemyPoolKind(Warrior_4_Pool, IS_Warrior_4),
        enemyPoolKind(Warrior_5_Pool, IS_Warrior_5),
        enemyPoolKind(Bomb_Pool, IS_Bomb),
        meteoriteKind(Meteorite_Pool, IS_Meteorite, looks(),
                      {.dumpName = "uranus::Meteorite",
                       .width = 160.f,
                       .texture = "meteorite",
                       .explosion = PlanetMeteorite::Explosion::PhoenixOnBottomEdge,
                       .fallMin = 5.0,
                       .fallMax = 6.0}),
        // The endless stage's small blue rock.
        meteoriteKind(MeteoriteBlue_Pool, IS_MeteoriteBlue, looks(),
                      {.dumpName = "MeteoriteBlue", .width = 120.f, .texture = "meteorite-blue"}),
        enemyBulletKind(Bullet_Warrior_Pool, IS_Bullet_Warrior, looks(),
                        {ModelLocator::BULLET_WARRIOR_URANUS, "bullet-phoenix", 30.f, 2.4}),
        enemyBulletKind(Bullet_Warrior_2_Pool, IS_Bullet_Warrior_2, looks(),
                        {ModelLocator::BULLET_WARRIOR_2_URANUS, "bullet-phoenix2", 30.f, 2.4}),
    };
    return table;
}
