/*
 * Runs StreamLevel on the level 4 row, adding no behaviour.
 */
#include "game/view/game/stage/uranus/Level4.h"

#include "game/view/game/stage/uranus/UranusLevelRows.h"

namespace uranus {

Level4::Level4() : StreamLevel(UranusLevelRows::level4()) {}

} // namespace uranus
