#include "game/view/game/stage/jupiter/Level4.h"

#include "game/model/stage/AssetModel_Jupiter.h"

namespace jupiter {

void Level4::preinitialize() {
    AStage::preinitialize();
    if (abandoned())
        return;
    LEVEL_ID = "Jupiter Level 4";
    if (!AssetModel_Jupiter::IS_Meteorite)
        AssetModel_Jupiter::initialize_Meteorite_Pool(40);
    initialize();
}

} // namespace jupiter
