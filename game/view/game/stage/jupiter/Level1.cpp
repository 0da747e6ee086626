#include "game/view/game/stage/jupiter/Level1.h"

#include "game/model/stage/AssetModel_Jupiter.h"

namespace jupiter {

void Level1::preinitialize() {
    AStage::preinitialize();
    if (abandoned())
        return;
    LEVEL_ID = "Jupiter Level 1";
    if (!AssetModel_Jupiter::IS_Warrior_1) {
        AssetModel_Jupiter::initialize_Warrior_1_Pool(20);
        AssetModel_Jupiter::initialize_Bullet_Warrior_Pool(20);
    }
    initialize();
}

} // namespace jupiter
