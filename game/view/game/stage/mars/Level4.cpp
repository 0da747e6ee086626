#include "game/view/game/stage/mars/Level4.h"

namespace mars {

void Level4::preinitialize() {
    AStage::preinitialize();
    if (abandoned())
        return;
    LEVEL_ID = "Mars Level 4";
    initialize();
}

} // namespace mars
