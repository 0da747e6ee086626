#include "game/view/game/stage/saturn/Level1.h"

namespace saturn {

void Level1::preinitialize() {
    AStage::preinitialize();
    LEVEL_ID = "Saturn Level 1";
    initialize();
}

} // namespace saturn
