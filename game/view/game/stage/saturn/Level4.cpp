#include "game/view/game/stage/saturn/Level4.h"

namespace saturn {

void Level4::preinitialize() {
    AStage::preinitialize();
    LEVEL_ID = "Saturn Level 4";
    initialize();
}

} // namespace saturn
