/*
 * Runs StreamLevel on the level 3 row, adding no behaviour.
 */
#include "game/view/game/stage/uranus/Level3.h"

#include "game/view/game/stage/uranus/UranusLevelRows.h"

namespace uranus {

Level3::Level3() : StreamLevel(UranusLevelRows::level3()) {}

} // namespace uranus
