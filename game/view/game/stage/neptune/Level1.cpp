/*
 * Passes its settings row to the squadron base, which supplies all behaviour.
 */
#include "game/view/game/stage/neptune/Level1.h"

#include "game/view/game/stage/neptune/NeptuneLevelRows.h"

namespace neptune {

Level1::Level1() : SquadronLevel(NeptuneLevelRows::level1()) {}

} // namespace neptune
