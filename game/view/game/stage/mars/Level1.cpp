#include "game/view/game/stage/mars/Level1.h"

namespace mars {

void Level1::preinitialize() {
    AStage::preinitialize();
    if (abandoned())
        return;
    LEVEL_ID = "Mars Level 1";
    initialize();
}

} // namespace mars
