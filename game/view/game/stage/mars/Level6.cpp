/*
 * Starts the level from its settings row, with one call for squadron 1's entry and one for each of
 * squadron 2's sweeps.
 */
#include "game/view/game/stage/mars/Level6.h"

#include "game/view/game/stage/BezierEntry.h"
#include "game/view/game/stage/ColumnSquadron.h"
#include "game/view/game/stage/mars/MarsLevelRows.h"

namespace mars {

namespace {
// Positions in the column's pass list in MarsLevelRows::level6; keep both in step.
constexpr int RIGHT_DOWN = 0, LEFT_DOWN = 1;
} // namespace

Level6::Level6() : SquadronLevel(MarsLevelRows::level6()) {}

void Level6::spawn_squadron_1() {
    BezierEntry::enter(*this, 1);
}

void Level6::kamikaze() {
    ColumnSquadron::runPass(*this, 2, RIGHT_DOWN);
}

void Level6::kamikaze_2() {
    ColumnSquadron::runPass(*this, 2, LEFT_DOWN);
}

} // namespace mars
