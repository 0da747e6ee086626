#pragma once

#include "game/view/game/stage/SquadronLevel.h"

namespace earth {

/// Earth level 3: ten Warrior_1 in two chevrons that dive in from above the screen; leads to level 4.
/// The level is its settings row (EarthLevelRows::level3) on the squadron-level engine.
class Level3 : public SquadronLevel {
public:
    Level3();
    /// The two steps of the dive-in opening (the opening runs them itself).
    void kamikaze() { runOpeningStep(1, 0); }
    void kamikazeComplete() { runOpeningStep(1, 1); }
};

} // namespace earth
