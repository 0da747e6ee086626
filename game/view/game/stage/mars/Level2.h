#pragma once

#include "game/view/game/stage/SquadronLevel.h"

namespace mars {

/// Mars level 2: eleven second warriors fly in from above and nine first warriors from the left
/// by the bezier entry; each squadron patrols and separates by its own rule; leads to the shop
/// when it is worth a visit, then level 3. The level is its settings row (MarsLevelRows::level2)
/// on the squadron-level engine.
class Level2 : public SquadronLevel {
public:
    Level2();
    /// The bezier entries of the two squadrons (the engine schedules them itself).
    void spawn_squadron_1();
    void spawn_squadron_2();
    void separateFromSquadron_2() { separateFromSquadron(2); }
};

} // namespace mars
