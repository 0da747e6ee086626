#include "game/view/game/stage/saturn/Level3.h"

namespace saturn {

void Level3::preinitialize() {
    AStage::preinitialize();
    LEVEL_ID = "Saturn Level 3";
    initialize();
}

} // namespace saturn
