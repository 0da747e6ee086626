#include "game/view/game/stage/mars/Level5.h"

namespace mars {

void Level5::preinitialize() {
    AStage::preinitialize();
    if (abandoned())
        return;
    LEVEL_ID = "Mars Level 5";
    initialize();
}

} // namespace mars
