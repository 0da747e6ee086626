/*
 * Runs the squadron-level engine on Earth's third settings row.
 */
#include "game/view/game/stage/earth/Level3.h"

#include "game/view/game/stage/earth/EarthLevelRows.h"

namespace earth {

Level3::Level3() : SquadronLevel(EarthLevelRows::level3()) {}

} // namespace earth
