/*
 * Hands Jupiter's first settings row to the squadron-level engine and overrides nothing.
 */
#include "game/view/game/stage/jupiter/Level1.h"

#include "game/view/game/stage/jupiter/JupiterLevelRows.h"

namespace jupiter {

Level1::Level1() : SquadronLevel(JupiterLevelRows::level1()) {}

} // namespace jupiter
