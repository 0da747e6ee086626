#pragma once

#include "game/view/game/stage/RouteStep.h"

#include <string>
#include <vector>

/// A squadron chain: a scripted move of a whole formation container, as rows of data. The
/// geometry is the same for every level that flies it; the looks come from a column chosen
/// by the enemy kind, so one chain serves every kind.
struct ChainRow {
    bool cancel = false;  ///< first cancel the container's running tweens
    std::string leg;      ///< "left" / "right": run that patrol leg instead of a tween ...
    float legDelay = 0.f; ///< ... and start the next row this many seconds later
    float duration = 0.f; ///< the tween's seconds
    float dx = 0.f;       ///< relative move in design units (x to the right)
    float dy = 0.f;       ///< relative move in design units (y downward)
    bool toY = false;     ///< `dy` is the y to reach (design units), not a move
};

struct Chain {
    std::vector<ChainRow> rows;
    std::string finalLeg; ///< the patrol leg that follows the last row
};

/// One look per row (empty for the leg rows, which show the leg's own look).
using ChainLooks = std::vector<std::string>;

struct SquadronChains {
    /// Chain A: 7 rows, the formation ends 444 units lower.
    static const Chain& chainA();
    /// Chain B: 18 rows, the formation ends 518 units lower.
    static const Chain& chainB();
    /// The state columns of the Earth kinds.
    static const ChainLooks& chainA_Warrior_1();
    static const ChainLooks& chainA_Warrior_2();
    static const ChainLooks& chainB_Warrior_1();
    static const ChainLooks& chainB_Warrior_2();
    /// The route that plays `chain` with `looks` on a squadron container (SquadronRoute).
    /// Throws std::invalid_argument when the look column does not fit the chain.
    static RouteTablePtr toRoute(const Chain& chain, const ChainLooks& looks);
    /// The sum of the tween rows' relative moves (units), for checking a table.
    static std::pair<float, float> netMove(const Chain& chain);
};
