#pragma once

#include "game/view/game/stage/StreamLevel.h"

namespace uranus {

/// Uranus level 4: bombs falling to the ship's height and bursting there, each followed by a
/// rock; it leads to the shooter bonus game (UranusLevelRows::level4).
class Level4 : public StreamLevel {
public:
    Level4();
};

} // namespace uranus
