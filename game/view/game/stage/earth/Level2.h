#pragma once

#include "game/view/game/stage/SquadronLevel.h"

namespace earth {

/// Earth level 2: ten Warrior_2; leads to the galaxy shop when the run can buy there, else level 3.
/// The level is its settings row (EarthLevelRows::level2) on the squadron-level engine.
class Level2 : public SquadronLevel {
public:
    Level2();
};

} // namespace earth
