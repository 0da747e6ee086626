#pragma once

#include "game/view/game/stage/SquadronLevel.h"

namespace mars {

/// Mars level 5: eleven first warriors in formation, with a column of second warriors diving
/// through the screen again and again; leads to the shop when it is worth a visit, then level 6.
/// The level is its settings row (MarsLevelRows::level5) on the squadron-level engine.
class Level5 : public SquadronLevel {
public:
    Level5();
    /// The column's dive, and its up pass (only after a lost ship).
    void start_squadron_2_from_up();
    void spawn_squadron_2();
};

} // namespace mars
