#pragma once

#include "game/view/game/stage/SquadronLevel.h"

namespace neptune {

/// Neptune level 1: sixteen egg-born wide birds on line-path entries and the zigzag patrol
/// (NeptuneLevelRows::level1).
class Level1 : public SquadronLevel {
public:
    Level1();
};

} // namespace neptune
