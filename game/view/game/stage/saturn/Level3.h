#pragma once

#include "game/view/game/stage/SquadronLevel.h"

namespace saturn {

/// Saturn level 3: its settings row (SaturnLevelRows::level3) on the squadron-level engine.
class Level3 : public SquadronLevel {
public:
    Level3();
};

} // namespace saturn
