#pragma once

#include "game/view/game/stage/BirdCycleLevel.h"

namespace jupiter {

/// Jupiter level 5: eight pink birds in two columns hatch in one group that flies the bird cycle
/// (refreshed at every re-entry); leads to the shop or level 6.
/// The level is its settings row (JupiterLevelRows::level5) on the bird-cycle level.
class Level5 : public BirdCycleLevel {
public:
    Level5();
};

} // namespace jupiter
