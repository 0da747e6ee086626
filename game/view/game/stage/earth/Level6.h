#pragma once

#include "game/view/game/stage/MeteorShowerLevel.h"

namespace earth {

/// Earth level 6, the meteor shower: fifteen seconds of meteorites, some aimed at the ship;
/// completing it awards Earth's chest once, reveals Mars and takes the run there.
class Level6 : public MeteorShowerLevel {
public:
    Level6();
};

} // namespace earth
