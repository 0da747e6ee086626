#pragma once

#include "game/view/game/stage/PlanetDescriptor.h"

/// Earth as the planet stage controller plays it: art "earth" in `AssetModel_Earth`, the six
/// Earth levels ("EARTH_STAGE_1" to "EARTH_STAGE_6"); the end of level 6 gives the Earth chest
/// once, reveals Mars and takes the run there. Its controller goes by "EarthStagesController".
struct EarthPlanet {
    /// Registered in `Planets`; read it there (`Planets::of`).
    static PlanetDescriptor descriptor();
};
