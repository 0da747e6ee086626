/*
 * Runs the meteor-shower engine on Earth's sixth settings row.
 */
#include "game/view/game/stage/earth/Level6.h"

#include "game/view/game/stage/earth/EarthLevelRows.h"

namespace earth {

Level6::Level6() : MeteorShowerLevel(EarthLevelRows::level6()) {}

} // namespace earth
