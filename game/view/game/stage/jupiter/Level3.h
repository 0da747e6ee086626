#pragma once

#include "game/view/game/stage/BirdCycleLevel.h"

namespace jupiter {

/// Jupiter level 3: eight blue birds on a diagonal hatch in one group that flies the bird
/// cycle; leads to level 4.
/// The level is its settings row (JupiterLevelRows::level3) on the bird-cycle level.
class Level3 : public BirdCycleLevel {
public:
    Level3();
};

} // namespace jupiter
