/*
 * Hands Jupiter's fourth settings row to the meteor shower engine and overrides nothing.
 */
#include "game/view/game/stage/jupiter/Level4.h"

#include "game/view/game/stage/jupiter/JupiterLevelRows.h"

namespace jupiter {

Level4::Level4() : MeteorShowerLevel(JupiterLevelRows::level4()) {}

} // namespace jupiter
