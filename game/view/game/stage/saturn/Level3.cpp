/*
 * Adds no behaviour of its own: the row carries every difference.
 */
#include "game/view/game/stage/saturn/Level3.h"

#include "game/view/game/stage/saturn/SaturnLevelRows.h"

namespace saturn {

Level3::Level3() : SquadronLevel(SaturnLevelRows::level3()) {}

} // namespace saturn
