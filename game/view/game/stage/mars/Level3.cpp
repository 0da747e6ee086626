#include "game/view/game/stage/mars/Level3.h"

namespace mars {

void Level3::preinitialize() {
    AStage::preinitialize();
    if (abandoned())
        return;
    LEVEL_ID = "Mars Level 3";
    initialize();
}

} // namespace mars
