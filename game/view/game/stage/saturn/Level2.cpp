#include "game/view/game/stage/saturn/Level2.h"

namespace saturn {

void Level2::preinitialize() {
    AStage::preinitialize();
    LEVEL_ID = "Saturn Level 2";
    initialize();
}

} // namespace saturn
