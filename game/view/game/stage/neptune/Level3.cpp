/*
 * Adds no logic to the squadron base, just its settings row.
 */
#include "game/view/game/stage/neptune/Level3.h"

#include "game/view/game/stage/neptune/NeptuneLevelRows.h"

namespace neptune {

Level3::Level3() : SquadronLevel(NeptuneLevelRows::level3()) {}

} // namespace neptune
