/*
 * Runs the squadron-level engine on Earth's fourth settings row.
 */
#include "game/view/game/stage/earth/Level4.h"

#include "game/view/game/stage/earth/EarthLevelRows.h"

namespace earth {

Level4::Level4() : SquadronLevel(EarthLevelRows::level4()) {}

} // namespace earth
