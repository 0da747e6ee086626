/*
 * Starts the level from its settings row and sends squadron 1 or 2 through the shared bezier entry
 * by number.
 */
#include "game/view/game/stage/mars/Level2.h"

#include "game/view/game/stage/BezierEntry.h"
#include "game/view/game/stage/mars/MarsLevelRows.h"

namespace mars {

Level2::Level2() : SquadronLevel(MarsLevelRows::level2()) {}

void Level2::spawn_squadron_1() {
    BezierEntry::enter(*this, 1);
}

void Level2::spawn_squadron_2() {
    BezierEntry::enter(*this, 2);
}

} // namespace mars
