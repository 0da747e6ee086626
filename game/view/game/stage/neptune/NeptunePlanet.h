#pragma once

#include "game/view/game/stage/PlanetDescriptor.h"

/// Neptune as the planet stage controller plays it: art "neptune" in `AssetModel_Neptune`, the
/// five Neptune levels; the end of the fortress battle gives the Neptune chest once, shows the
/// third artifact the first time and starts the next lap at Earth's first level. Its controller
/// goes by "NeptuneStagesController".
struct NeptunePlanet {
    /// Registered in `Planets`; read it there (`Planets::of`).
    static PlanetDescriptor descriptor();
};
