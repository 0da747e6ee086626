#pragma once

#include "game/view/game/enemy/PlanetMeteorite.h"

namespace jupiter {

/// The falling rock of Jupiter level 4, 148 units wide; parked, it leaves the level's
/// collections only while a level is being played.
class Meteorite : public PlanetMeteorite {
public:
    static constexpr int WIDTH = 148;

    Meteorite();
};

} // namespace jupiter
