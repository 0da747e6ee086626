#pragma once

#include "game/view/game/stage/SquadronLevel.h"

namespace saturn {

/// Saturn level 1: its settings row (SaturnLevelRows::level1) on the squadron-level engine.
class Level1 : public SquadronLevel {
public:
    Level1();
};

} // namespace saturn
