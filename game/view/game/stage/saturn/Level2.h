#pragma once

#include "game/view/game/stage/SquadronLevel.h"

namespace saturn {

/// Saturn level 2: its settings row (SaturnLevelRows::level2) on the squadron-level engine.
class Level2 : public SquadronLevel {
public:
    Level2();
};

} // namespace saturn
