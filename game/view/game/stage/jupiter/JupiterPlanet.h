#pragma once

#include "game/view/game/stage/PlanetDescriptor.h"

/// Jupiter as the planet stage controller plays it: art "jupiter" in `AssetModel_Jupiter`, the
/// six Jupiter levels; the end of level 6 gives the Jupiter chest once, reveals Saturn, shows
/// Behemoth's wing the first time and takes the run to Saturn. Its controller goes by
/// "JupiterStagesController".
struct JupiterPlanet {
    /// Registered in `Planets`; read it there (`Planets::of`).
    static PlanetDescriptor descriptor();
};
