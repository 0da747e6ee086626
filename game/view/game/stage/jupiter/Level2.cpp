/*
 * Hands Jupiter's second settings row to the squadron-level engine and overrides nothing.
 */
#include "game/view/game/stage/jupiter/Level2.h"

#include "game/view/game/stage/jupiter/JupiterLevelRows.h"

namespace jupiter {

Level2::Level2() : SquadronLevel(JupiterLevelRows::level2()) {}

} // namespace jupiter
