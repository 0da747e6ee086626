#pragma once

#include "game/view/game/enemy/PlanetMeteorite.h"

namespace earth {

/// The falling rock of Earth's meteor shower, 180 units wide: shown "patrol" it falls off the
/// bottom of the screen in 4 to 5 s; a hit within 20 units of its centre line is a bonus kill.
/// Parked, it leaves the level's collections only while a level is being played.
/// Made from its row: the class only names the kind.
class Meteorite final : public PlanetMeteorite {
public:
    Meteorite();
};

} // namespace earth
