#include "game/view/game/stage/jupiter/Level3.h"

#include "game/model/stage/AssetModel_Jupiter.h"

namespace jupiter {

void Level3::preinitialize() {
    AStage::preinitialize();
    if (abandoned())
        return;
    LEVEL_ID = "Jupiter Level 3";
    if (!AssetModel_Jupiter::IS_Warrior_3) {
        AssetModel_Jupiter::initialize_Warrior_3_Pool(8);
        AssetModel_Jupiter::initialize_Bullet_Warrior_Pool(20);
    }
    initialize();
}

} // namespace jupiter
