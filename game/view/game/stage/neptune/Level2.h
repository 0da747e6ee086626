#pragma once

#include "game/view/game/stage/SquadronLevel.h"

namespace neptune {

/// Neptune level 2: thirty phoenix-path warriors in two copies of one figure (NeptuneLevelRows::level2).
class Level2 : public SquadronLevel {
public:
    Level2();
};

} // namespace neptune
