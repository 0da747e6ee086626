#include "game/view/game/stage/mars/Level2.h"

namespace mars {

void Level2::preinitialize() {
    AStage::preinitialize();
    if (abandoned())
        return;
    LEVEL_ID = "Mars Level 2";
    initialize();
}

} // namespace mars
