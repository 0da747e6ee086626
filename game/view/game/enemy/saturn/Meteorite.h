#pragma once

#include "game/view/game/enemy/PlanetMeteorite.h"

namespace saturn {

/// The falling rock of Saturn level 4, 100 units wide; parked, it always leaves the running
/// level's collections.
/// Made from its row: the class only names the kind.
class Meteorite final : public PlanetMeteorite {
public:
    Meteorite();
};

} // namespace saturn
