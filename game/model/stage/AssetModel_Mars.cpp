#include "game/model/stage/AssetModel_Mars.h"

#include "game/model/ModelLocator.h"
#include "game/view/game/bullet/mars/Bullet_Warrior.h"
#include "game/view/game/enemy/mars/Meteorite.h"
#include "game/view/game/enemy/mars/Warrior_1.h"
#include "game/view/game/enemy/mars/Warrior_2.h"

const std::vector<PlanetKind>& AssetModel_Mars::kinds() {
    static const std::vector<PlanetKind> table = {
        enemyPoolKind(Warrior_1_Pool, IS_Warrior_1),
        enemyPoolKind(Warrior_2_Pool, IS_Warrior_2),
        enemyBulletKind(Bullet_Warrior_Pool, IS_Bullet_Warrior, looks(),
                        {ModelLocator::BULLET_WARRIOR_MARS, "warrior-bullet", 30.f, 2.8}),
        enemyPoolKind(Meteorite_Pool, IS_Meteorite),
    };
    return table;
}
