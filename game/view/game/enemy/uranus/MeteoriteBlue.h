#pragma once

#include "game/view/game/enemy/PlanetMeteorite.h"

/// The small blue rock of the endless stage: "meteorite-blue" 120 units wide, falling below the
/// screen in 3 to 4 s, its explosion at its top-left corner. Parked, it leaves the running
/// level's collections.
/// Made from its row: the class only names the kind.
class MeteoriteBlue final : public PlanetMeteorite {
public:
    MeteoriteBlue();
};
