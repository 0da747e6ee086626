#pragma once

#include "game/view/game/enemy/PlanetMeteorite.h"

namespace jupiter {

/// The falling rock of Jupiter level 4, 148 units wide; parked, it leaves the level's
/// collections only while a level is being played.
/// Made from its row: the class only names the kind.
class Meteorite final : public PlanetMeteorite {
public:
    Meteorite();
};

} // namespace jupiter
