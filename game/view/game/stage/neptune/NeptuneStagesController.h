#pragma once

#include "game/view/game/stage/PlanetStagesController.h"

#include <string>
#include <vector>

/// Neptune's stage controller: the planet stage controller on Neptune's descriptor (art
/// "neptune", `AssetModel_Neptune`, the Neptune levels; the end of the fortress battle gives the
/// Neptune chest once, shows the third artifact the first time and starts the next lap at
/// Earth's first level). Art that cannot be loaded takes the run back to the space map.
class NeptuneStagesController : public PlanetStagesController {
public:
    /// Neptune's descriptor, registered in `Planets`.
    static const PlanetDescriptor& descriptor();
    /// Neptune's stage table (the descriptor's).
    static const std::vector<PlanetStage>& stages() { return descriptor().stages; }

    NeptuneStagesController();
};
