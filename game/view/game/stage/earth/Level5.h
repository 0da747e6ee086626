#pragma once

#include "game/view/game/stage/SquadronLevel.h"

namespace earth {

/// Earth level 5: ten Warrior_1 and, as squadron 2, four winged Warrior_3 that glide down and patrol wider
/// than the screen; leads to the shop when ready, else level 6. The level is its settings row
/// (EarthLevelRows::level5) on the squadron-level engine.
class Level5 : public SquadronLevel {
public:
    Level5();
    /// The squadron-2 descent (the opening runs it itself).
    void prepare_squadron_2_patrol() { runOpeningStep(2, 0); }
};

} // namespace earth
