/*
 * Unlike levels 1 to 3, this row feeds the meteor-shower base.
 */
#include "game/view/game/stage/saturn/Level4.h"

#include "game/view/game/stage/saturn/SaturnLevelRows.h"

namespace saturn {

Level4::Level4() : MeteorShowerLevel(SaturnLevelRows::level4()) {}

} // namespace saturn
