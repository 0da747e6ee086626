/*
 * Runs the squadron-level engine on Earth's fifth settings row.
 */
#include "game/view/game/stage/earth/Level5.h"

#include "game/view/game/stage/earth/EarthLevelRows.h"

namespace earth {

Level5::Level5() : SquadronLevel(EarthLevelRows::level5()) {}

} // namespace earth
