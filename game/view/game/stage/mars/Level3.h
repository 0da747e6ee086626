#pragma once

#include "game/view/game/stage/MeteorShowerLevel.h"

namespace mars {

/// Mars level 3: the meteor shower with Mars's meteorites and values; leads to level 4.
/// The level is its settings row (MarsLevelRows::level3) on the meteor shower engine.
class Level3 : public MeteorShowerLevel {
public:
    Level3();
};

} // namespace mars
