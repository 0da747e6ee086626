#pragma once

#include "game/view/game/stage/SquadronLevel.h"

namespace mars {

/// Mars level 6: a diamond of twenty first warriors flies in by the bezier entry, with a column
/// of second warriors sweeping diagonally through the screen; its end is Mars's: the chest once,
/// Jupiter revealed, Jupiter. The level is its settings row (MarsLevelRows::level6) on the
/// squadron-level engine.
class Level6 : public SquadronLevel {
public:
    Level6();
    /// The diamond's bezier entry, and the column's right-down and left-down sweeps.
    void spawn_squadron_1();
    void kamikaze();
    void kamikaze_2();
};

} // namespace mars
