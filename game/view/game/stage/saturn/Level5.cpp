/*
 * The row also holds the step cycle that the base receives.
 */
#include "game/view/game/stage/saturn/Level5.h"

#include "game/view/game/stage/saturn/SaturnLevelRows.h"

namespace saturn {

Level5::Level5() : BirdCycleLevel(SaturnLevelRows::level5()) {}

} // namespace saturn
