/*
 * Runs StreamLevel on the level 1 row, adding no behaviour.
 */
#include "game/view/game/stage/uranus/Level1.h"

#include "game/view/game/stage/uranus/UranusLevelRows.h"

namespace uranus {

Level1::Level1() : StreamLevel(UranusLevelRows::level1()) {}

} // namespace uranus
