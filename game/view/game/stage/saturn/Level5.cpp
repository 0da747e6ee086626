#include "game/view/game/stage/saturn/Level5.h"

namespace saturn {

void Level5::preinitialize() {
    AStage::preinitialize();
    LEVEL_ID = "Saturn Level 5";
    initialize();
}

} // namespace saturn
