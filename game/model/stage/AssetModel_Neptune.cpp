#include "game/model/stage/AssetModel_Neptune.h"

#include "game/model/ModelLocator.h"
#include "game/view/game/bullet/neptune/Bullet_Warrior.h"
#include "game/view/game/enemy/neptune/Warrior_1.h"
#include "game/view/game/enemy/neptune/Warrior_2.h"
#include "game/view/game/enemy/neptune/Warrior_3.h"
#include "game/view/game/enemy/neptune/Warrior_4.h"

#include "engine/assets/AssetManager.h"

const std::vector<PlanetKind>& AssetModel_Neptune::kinds() {
    static const std::vector<PlanetKind> table = {
        enemyPoolKind(Warrior_1_Pool, IS_Warrior_1),
        enemyPoolKind(Warrior_2_Pool, IS_Warrior_2),
        enemyPoolKind(Warrior_3_Pool, IS_Warrior_3),
        enemyPoolKind(Warrior_4_Pool, IS_Warrior_4),
        enemyBulletKind(Bullet_Warrior_Pool, IS_Bullet_Warrior, looks(),
                        {ModelLocator::BULLET_WARRIOR_NEPTUNE, "bullet-warrior", 40.f, 2.8}),
    };
    return table;
}

void AssetModel_Neptune::purge() {
    // The pools first; the manager goes last, after everything made of its textures.
    std::shared_ptr<engine::AssetManager> keepTheArtForNow;
    purgeIn(kinds(), keepTheArtForNow);
    // The fortress battle's single objects are released here, before the art.
    releaseFortressObjects();
    if (auto art = std::move(AM))
        art->purge();
}
