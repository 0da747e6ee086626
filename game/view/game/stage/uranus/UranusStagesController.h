#pragma once

#include "game/view/game/stage/PlanetStagesController.h"

#include <string>
#include <vector>

/// Uranus's stage controller: the planet stage controller on Uranus's descriptor (art "uranus",
/// `AssetModel_Uranus`, the six stream levels; the end of level 6 gives the Uranus chest once,
/// reveals Neptune and takes the run there).
class UranusStagesController : public PlanetStagesController {
public:
    /// Uranus's descriptor, registered in `Planets`.
    static const PlanetDescriptor& descriptor();
    /// Uranus's stage table (the descriptor's).
    static const std::vector<PlanetStage>& stages() { return descriptor().stages; }

    UranusStagesController();
};
