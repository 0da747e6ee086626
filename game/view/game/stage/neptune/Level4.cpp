/*
 * Selects the settings row; the squadron base does everything else.
 */
#include "game/view/game/stage/neptune/Level4.h"

#include "game/view/game/stage/neptune/NeptuneLevelRows.h"

namespace neptune {

Level4::Level4() : SquadronLevel(NeptuneLevelRows::level4()) {}

} // namespace neptune
