#pragma once

#include "game/view/game/stage/MeteorShowerLevel.h"

namespace saturn {

/// Saturn level 4: the meteor shower with two primary spawns a tick until second 35, each with
/// its own follow-up; it leads to the memory game (SaturnLevelRows::level4).
class Level4 : public MeteorShowerLevel {
public:
    Level4();
};

} // namespace saturn
