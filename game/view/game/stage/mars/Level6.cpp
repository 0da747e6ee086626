#include "game/view/game/stage/mars/Level6.h"

namespace mars {

void Level6::preinitialize() {
    AStage::preinitialize();
    if (abandoned())
        return;
    LEVEL_ID = "Mars Level 6";
    initialize();
}

} // namespace mars
