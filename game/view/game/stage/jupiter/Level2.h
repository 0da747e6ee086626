#pragma once

#include "game/view/game/stage/SquadronLevel.h"

namespace jupiter {

/// Jupiter level 2: sixteen second phoenixes in an 8 x 11 formation that patrols between borders
/// taken from it, sends attackers out every third second on phoenix path 3 and sweeps in chains
/// A, B and A; its completing bullet ends the collision pass; leads to the shop or level 3.
/// The level is its settings row (JupiterLevelRows::level2) on the squadron-level engine.
class Level2 : public SquadronLevel {
public:
    Level2();
};

} // namespace jupiter
