/*
 * Hands the first Mars settings row to the squadron-level engine and overrides nothing.
 */
#include "game/view/game/stage/mars/Level1.h"

#include "game/view/game/stage/mars/MarsLevelRows.h"

namespace mars {

Level1::Level1() : SquadronLevel(MarsLevelRows::level1()) {}

} // namespace mars
