#pragma once

#include "game/view/game/enemy/EggBornBird.h"

/// The pink egg-born bird of Jupiter level 5 ("pb-" looks): crystal chance 0.4, two entry sweeps
/// of 1.7 s there and back, an approach to its side, then the chase patrol, each leg firing
/// with chance 0.25. A level sets `patrolRight` for the birds that start on the left.
class PinkBird : public EggBornBird {
public:
    static constexpr double DROP_RATE = 0.4;

    PinkBird();

    /// The heading of the next chase leg: true to the right of the ship (cleared by parking).
    bool& patrolRight = _patrolRight;
};
