/*
 * Differs from the plain squadron level only in its settings row.
 */
#include "game/view/game/stage/neptune/Level2.h"

#include "game/view/game/stage/neptune/NeptuneLevelRows.h"

namespace neptune {

Level2::Level2() : SquadronLevel(NeptuneLevelRows::level2()) {}

} // namespace neptune
