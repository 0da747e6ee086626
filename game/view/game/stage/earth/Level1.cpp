/*
 * Runs the squadron-level engine on Earth's first settings row.
 */
#include "game/view/game/stage/earth/Level1.h"

#include "game/view/game/stage/earth/EarthLevelRows.h"

namespace earth {

Level1::Level1() : SquadronLevel(EarthLevelRows::level1()) {}

} // namespace earth
