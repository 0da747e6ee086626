#include "game/view/game/stage/jupiter/Level2.h"

#include "game/model/stage/AssetModel_Jupiter.h"

namespace jupiter {

void Level2::preinitialize() {
    AStage::preinitialize();
    if (abandoned())
        return;
    LEVEL_ID = "Jupiter Level 2";
    if (!AssetModel_Jupiter::IS_Warrior_2) {
        AssetModel_Jupiter::initialize_Warrior_2_Pool(20);
        AssetModel_Jupiter::initialize_Bullet_Warrior_Pool(20);
    }
    initialize();
}

} // namespace jupiter
