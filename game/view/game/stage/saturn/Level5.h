#pragma once

#include "game/view/game/stage/BirdCycleLevel.h"

namespace saturn {

/// Saturn level 5: four egg-born warriors in two staggered columns on the bird cycle; five hits
/// (or one on the egg) kill; leads to the shop when it is ready, else to level 6.
/// The level is its settings row (SaturnLevelRows::level5) on the bird-cycle engine.
class Level5 : public BirdCycleLevel {
public:
    Level5();
};

} // namespace saturn
