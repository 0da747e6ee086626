#pragma once

#include "game/view/game/stage/SquadronLevel.h"

namespace earth {

/// Earth level 4: ten Warrior_2 that sweep twice diagonally across the screen before their patrol; always
/// leads to the shooter bonus game. The level is its settings row (EarthLevelRows::level4) on the
/// squadron-level engine.
class Level4 : public SquadronLevel {
public:
    Level4();
    /// The three steps of the diagonal kamikaze opening (the opening runs them itself).
    void kamikaze() { runOpeningStep(1, 0); }
    void kamikaze_2() { runOpeningStep(1, 1); }
    void kamikazeComplete() { runOpeningStep(1, 2); }
};

} // namespace earth
