/*
 * Runs the squadron-level engine on Earth's second settings row.
 */
#include "game/view/game/stage/earth/Level2.h"

#include "game/view/game/stage/earth/EarthLevelRows.h"

namespace earth {

Level2::Level2() : SquadronLevel(EarthLevelRows::level2()) {}

} // namespace earth
