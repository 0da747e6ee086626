#pragma once

#include "game/view/game/stage/SquadronLevel.h"

namespace jupiter {

/// Jupiter level 1: twelve first phoenixes in a 6 x 9 formation that patrols between borders
/// taken from it, sends attackers out every third second on one of the seven phoenix paths
/// (drawn per call) and sweeps in chains A, B and A; leads to level 2.
/// The level is its settings row (JupiterLevelRows::level1) on the squadron-level engine.
class Level1 : public SquadronLevel {
public:
    Level1();
};

} // namespace jupiter
