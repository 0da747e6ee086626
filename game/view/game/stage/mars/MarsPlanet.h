#pragma once

#include "game/view/game/stage/PlanetDescriptor.h"

/// Mars as the planet stage controller plays it: art "mars" in `AssetModel_Mars`, the six Mars
/// levels; the end of level 6 gives the Mars chest once, reveals Jupiter and takes the run
/// there. Its controller goes by "MarsStagesController".
struct MarsPlanet {
    /// Registered in `Planets`; read it there (`Planets::of`).
    static PlanetDescriptor descriptor();
};
