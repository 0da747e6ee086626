#pragma once

#include "game/view/game/stage/MeteorShowerLevel.h"

namespace jupiter {

/// Jupiter level 4: the meteor shower with Jupiter's rocks and values; leads to the asteroids
/// game, which comes back to level 5. The level is its settings row (JupiterLevelRows::level4)
/// on the meteor shower engine.
class Level4 : public MeteorShowerLevel {
public:
    Level4();
};

} // namespace jupiter
