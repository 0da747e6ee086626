#pragma once

#include "game/view/game/enemy/EggBornBird.h"

/// The blue egg-born bird of Jupiter level 3 ("bb-" looks): crystal chance 0.3, a kill before its
/// birth pays 200 ("spawn"), 100 ("egg") or 50 ("born") more, its screech at volume 0.6; it
/// slides in to the right edge, sweeps half beyond the left edge and back, then chases the ship,
/// each leg firing with chance 0.2. Its heading starts to the left and survives parking.
class BlueBird : public EggBornBird {
public:
    static constexpr double DROP_RATE = 0.3;

    BlueBird();
};
