#pragma once

#include "game/view/game/stage/PlanetDescriptor.h"

/// Uranus as the planet stage controller plays it: art "uranus" in `AssetModel_Uranus`, the six
/// stream levels; the end of level 6 gives the Uranus chest once, reveals Neptune and takes the
/// run there. Its controller goes by "UranusStagesController".
struct UranusPlanet {
    /// Registered in `Planets`; read it there (`Planets::of`).
    static PlanetDescriptor descriptor();
};
