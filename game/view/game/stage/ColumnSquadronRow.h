#pragma once

#include "game/view/game/stage/PosRule.h"

#include <vector>

/// One pass of a column squadron: the container is placed, every member shows the pass's look
/// and rolls a shot, then the container tweens through the screen.
struct ColumnPass {
    enum class Kind {
        Up,        ///< from below: up until the column stands just above the top edge
        Dive,      ///< down until the column stands below the bottom edge
        RightDown, ///< from above the left edge, down to the right
        LeftDown,  ///< from above the right edge, down to the left
    };
    Kind kind = Kind::Up;
    double duration = 3.0;
    double shotChance = 0.0; ///< each live member, after a delay in [shotDelayMin, shotDelayMax)
    double shotDelayMin = 0.0, shotDelayMax = 0.0;
    /// The up pass's x: `x`, or `altX` with chance `altXChance`.
    PosRule x, altX;
    double altXChance = 0.0;
    bool diveFromTop = false; ///< a dive first puts the column just above the top edge
    int next = 0;             ///< the index of the pass that follows
    /// The next pass after a delay in [nextMin, nextMax) counted from this pass's start (enemies
    /// scheduler); both 0: at the end of this pass's tween.
    double nextMin = 0.0, nextMax = 0.0;
};

/// A column squadron: ten members hung in two zig-zag columns (the squadron's spawn map, slots
/// (c x spacing x width, r x height / 2)), built where the squadron's start (or respawn) rule
/// puts it, that only make passes through the screen, for ever. The first pass waits a delay in [0,
/// firstDelayMax) on the stage scheduler (tagged so a lost ship cancels it).
struct ColumnSquadronRow {
    std::vector<ColumnPass> passes;
    int firstPass = 0;
    int firstPassAfterRespawn = 0;
    double firstDelayMax = 2.0;
};
