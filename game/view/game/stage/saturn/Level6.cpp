#include "game/view/game/stage/saturn/Level6.h"

namespace saturn {

void Level6::preinitialize() {
    AStage::preinitialize();
    LEVEL_ID = "Saturn Level 6";
    initialize();
}

} // namespace saturn
