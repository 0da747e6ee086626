/*
 * Runs StreamLevel on the level 6 row, adding no behaviour.
 */
#include "game/view/game/stage/uranus/Level6.h"

#include "game/view/game/stage/uranus/UranusLevelRows.h"

namespace uranus {

Level6::Level6() : StreamLevel(UranusLevelRows::level6()) {}

} // namespace uranus
