#pragma once

#include "game/view/game/stage/PlanetStagesController.h"

#include <string>
#include <vector>

/// Earth's stage controller: the planet stage controller on Earth's descriptor (art "earth",
/// `AssetModel_Earth`, the six Earth levels).
class EarthStagesController : public PlanetStagesController {
public:
    /// Earth's descriptor, registered in `Planets`.
    static const PlanetDescriptor& descriptor();
    /// Earth's stage table (the descriptor's).
    static const std::vector<PlanetStage>& stages() { return descriptor().stages; }

    EarthStagesController();
};
