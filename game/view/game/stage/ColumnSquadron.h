#pragma once

#include "game/view/game/stage/ColumnSquadronRow.h"

class SquadronLevel;

/// The column squadron, an opening of the squadron-level engine that never ends: the squadron's
/// container flies its members through the screen pass after pass (ColumnSquadronRow). The
/// engine builds the column from the squadron's map and schedules the first pass on the stage
/// scheduler; the passes run on the enemies scheduler, each one starting the next, also once
/// the column is empty, until that scheduler is purged.
class ColumnSquadron {
public:
    /// Pass `pass` of the row of `squadron`: placement, look and shot roll of every live member,
    /// the container's tween, and the next pass.
    static void runPass(SquadronLevel& level, int squadron, int pass);
};
