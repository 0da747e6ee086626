/*
 * Only the row differs from level 1; the base is the same.
 */
#include "game/view/game/stage/saturn/Level2.h"

#include "game/view/game/stage/saturn/SaturnLevelRows.h"

namespace saturn {

Level2::Level2() : SquadronLevel(SaturnLevelRows::level2()) {}

} // namespace saturn
