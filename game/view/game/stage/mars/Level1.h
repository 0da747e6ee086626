#pragma once

#include "game/view/game/stage/SquadronLevel.h"

namespace mars {

/// Mars level 1: twelve first warriors in a 6 x 9 formation that patrols, sends attackers on
/// the dive or the loop run every 4 s and makes chains A, B and A; leads to level 2.
/// The level is its settings row (MarsLevelRows::level1) on the squadron-level engine.
class Level1 : public SquadronLevel {
public:
    Level1();
};

} // namespace mars
