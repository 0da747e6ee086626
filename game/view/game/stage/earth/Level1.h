#pragma once

#include "game/view/game/stage/SquadronLevel.h"

namespace earth {

/// Earth level 1: ten Warrior_1 in a 4 x 9 formation; leads to level 2.
/// The level is its settings row (EarthLevelRows::level1) on the squadron-level engine.
class Level1 : public SquadronLevel {
public:
    Level1();
};

} // namespace earth
