#include "game/view/game/stage/jupiter/Level6.h"

#include "game/model/stage/AssetModel_Jupiter.h"

namespace jupiter {

void Level6::preinitialize() {
    AStage::preinitialize();
    if (abandoned())
        return;
    LEVEL_ID = "Jupiter Level 6";
    if (!AssetModel_Jupiter::IS_Boss) {
        AssetModel_Jupiter::initialize_Boss_Pool(1);
        AssetModel_Jupiter::initialize_Bullet_Warrior_Pool(60);
    }
    if (!AssetModel_Jupiter::IS_Warrior_2)
        AssetModel_Jupiter::initialize_Warrior_2_Pool(20);
    initialize();
}

} // namespace jupiter
