/*
 * Runs StreamLevel on the level 5 row, adding no behaviour.
 */
#include "game/view/game/stage/uranus/Level5.h"

#include "game/view/game/stage/uranus/UranusLevelRows.h"

namespace uranus {

Level5::Level5() : StreamLevel(UranusLevelRows::level5()) {}

} // namespace uranus
