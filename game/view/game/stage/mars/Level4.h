#pragma once

#include "game/view/game/stage/SquadronLevel.h"

namespace mars {

/// Mars level 4: two column squadrons (second warriors on the left, first warriors on the right)
/// in alternating up passes and dives, and nothing else; leads to the memory bonus game, then
/// level 5. The level is its settings row (MarsLevelRows::level4) on the squadron-level engine.
class Level4 : public SquadronLevel {
public:
    Level4();
    /// The columns' up passes and dives (the passes run one another by themselves).
    void spawn_squadron_1();
    void spawn_squadron_2();
    void start_squadron_1_from_up();
    void start_squadron_2_from_up();
};

} // namespace mars
