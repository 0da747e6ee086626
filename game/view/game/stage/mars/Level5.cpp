/*
 * Starts the level from its settings row and runs either pass of the column, squadron 2.
 */
#include "game/view/game/stage/mars/Level5.h"

#include "game/view/game/stage/ColumnSquadron.h"
#include "game/view/game/stage/mars/MarsLevelRows.h"

namespace mars {

namespace {
// Positions in the column's pass list in MarsLevelRows::level5, where the dive comes first.
constexpr int DIVE = 0, UP_PASS = 1;
} // namespace

Level5::Level5() : SquadronLevel(MarsLevelRows::level5()) {}

void Level5::start_squadron_2_from_up() {
    ColumnSquadron::runPass(*this, 2, DIVE);
}

void Level5::spawn_squadron_2() {
    ColumnSquadron::runPass(*this, 2, UP_PASS);
}

} // namespace mars
