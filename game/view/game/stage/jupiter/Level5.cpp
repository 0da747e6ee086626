/*
 * Hands Jupiter's fifth settings row to the bird-cycle level and overrides nothing.
 */
#include "game/view/game/stage/jupiter/Level5.h"

#include "game/view/game/stage/jupiter/JupiterLevelRows.h"

namespace jupiter {

Level5::Level5() : BirdCycleLevel(JupiterLevelRows::level5()) {}

} // namespace jupiter
