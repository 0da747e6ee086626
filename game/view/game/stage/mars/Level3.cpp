/*
 * Hands the third Mars settings row to the meteor shower engine and overrides nothing.
 */
#include "game/view/game/stage/mars/Level3.h"

#include "game/view/game/stage/mars/MarsLevelRows.h"

namespace mars {

Level3::Level3() : MeteorShowerLevel(MarsLevelRows::level3()) {}

} // namespace mars
