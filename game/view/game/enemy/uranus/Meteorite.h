#pragma once

#include "game/view/game/enemy/PlanetMeteorite.h"

namespace uranus {

/// The falling rock of the Uranus stream levels and the endless stage: "meteorite" 160 units
/// wide, falling below the screen in 5 to 6 s; its explosion stands on the rock's bottom edge,
/// centred on it. Parked, it leaves the running level's collections.
/// Made from its row: the class only names the kind.
class Meteorite final : public PlanetMeteorite {
public:
    Meteorite();
};

} // namespace uranus
