#pragma once

#include "game/view/game/enemy/PlanetMeteorite.h"

namespace saturn {

/// The falling rock of Saturn level 4, 100 units wide; parked, it always leaves the running
/// level's collections.
class Meteorite : public PlanetMeteorite {
public:
    static constexpr int WIDTH = 100;

    Meteorite();
};

} // namespace saturn
