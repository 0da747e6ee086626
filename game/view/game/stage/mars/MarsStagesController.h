#pragma once

#include "game/view/game/stage/PlanetStagesController.h"

#include <string>
#include <vector>

/// Mars's stage controller: the planet stage controller on Mars's descriptor (art "mars",
/// `AssetModel_Mars`, the six Mars levels; the end of level 6 gives the Mars chest once,
/// reveals Jupiter and takes the run there).
class MarsStagesController : public PlanetStagesController {
public:
    /// Mars's descriptor, registered in `Planets`.
    static const PlanetDescriptor& descriptor();
    /// Mars's stage table (the descriptor's).
    static const std::vector<PlanetStage>& stages() { return descriptor().stages; }

    MarsStagesController();
};
