/*
 * Starts the level from its settings row and runs a chosen pass of either column by squadron
 * number and pass index.
 */
#include "game/view/game/stage/mars/Level4.h"

#include "game/view/game/stage/ColumnSquadron.h"
#include "game/view/game/stage/mars/MarsLevelRows.h"

namespace mars {

namespace {
// Positions in each column's pass list in MarsLevelRows::level4; reordering that list means
// changing these too.
constexpr int UP_PASS = 0, DIVE = 1;
} // namespace

Level4::Level4() : SquadronLevel(MarsLevelRows::level4()) {}

void Level4::spawn_squadron_1() {
    ColumnSquadron::runPass(*this, 1, UP_PASS);
}

void Level4::spawn_squadron_2() {
    ColumnSquadron::runPass(*this, 2, UP_PASS);
}

void Level4::start_squadron_1_from_up() {
    ColumnSquadron::runPass(*this, 1, DIVE);
}

void Level4::start_squadron_2_from_up() {
    ColumnSquadron::runPass(*this, 2, DIVE);
}

} // namespace mars
