#include "game/view/game/stage/jupiter/Level5.h"

#include "game/model/stage/AssetModel_Jupiter.h"

namespace jupiter {

void Level5::preinitialize() {
    AStage::preinitialize();
    if (abandoned())
        return;
    LEVEL_ID = "Jupiter Level 5";
    if (!AssetModel_Jupiter::IS_Warrior_4) {
        AssetModel_Jupiter::initialize_Warrior_4_Pool(8);
        AssetModel_Jupiter::initialize_Bullet_Warrior_Pool(20);
    }
    initialize();
}

} // namespace jupiter
