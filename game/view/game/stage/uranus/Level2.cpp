/*
 * Runs StreamLevel on the level 2 row, adding no behaviour.
 */
#include "game/view/game/stage/uranus/Level2.h"

#include "game/view/game/stage/uranus/UranusLevelRows.h"

namespace uranus {

Level2::Level2() : StreamLevel(UranusLevelRows::level2()) {}

} // namespace uranus
