/*
 * The constructor passes one shared static row; nothing is overridden here.
 */
#include "game/view/game/stage/saturn/Level1.h"

#include "game/view/game/stage/saturn/SaturnLevelRows.h"

namespace saturn {

Level1::Level1() : SquadronLevel(SaturnLevelRows::level1()) {}

} // namespace saturn
