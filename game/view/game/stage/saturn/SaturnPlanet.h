#pragma once

#include "game/view/game/stage/PlanetDescriptor.h"

/// Saturn as the planet stage controller plays it: art "saturn" in `AssetModel_Saturn`, the six
/// Saturn levels; the end of level 6 gives the Saturn chest once, reveals Uranus, shows Algol's
/// arm the first time and takes the run to Uranus. Its controller goes by
/// "SaturnStagesController".
struct SaturnPlanet {
    /// Registered in `Planets`; read it there (`Planets::of`).
    static PlanetDescriptor descriptor();
};
