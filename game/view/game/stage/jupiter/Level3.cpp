/*
 * Hands Jupiter's third settings row to the bird-cycle level and overrides nothing.
 */
#include "game/view/game/stage/jupiter/Level3.h"

#include "game/view/game/stage/jupiter/JupiterLevelRows.h"

namespace jupiter {

Level3::Level3() : BirdCycleLevel(JupiterLevelRows::level3()) {}

} // namespace jupiter
