#pragma once

#include "game/view/game/enemy/PlanetMeteorite.h"

namespace mars {

/// The falling rock of Mars level 3, 180 units wide: shown "patrol" it falls off the bottom of
/// the screen in 3 to 4 s; its hit box is five sixths of the picture, centred, while a hit
/// within 20 units of the picture's centre line is a bonus kill. Parked, it leaves the level's
/// collections only while a level is being played.
/// Made from its row: the class only names the kind.
class Meteorite final : public PlanetMeteorite {
public:
    Meteorite();
};

} // namespace mars
