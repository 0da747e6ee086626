#pragma once

#include "game/view/game/stage/PlanetStagesController.h"

#include <string>
#include <vector>

/// Saturn's stage controller: the planet stage controller on Saturn's descriptor (art
/// "saturn", `AssetModel_Saturn`, the six Saturn levels; the end of level 6 gives the Saturn
/// chest once, reveals Uranus, shows Algol's arm the first time and takes the run to Uranus).
class SaturnStagesController : public PlanetStagesController {
public:
    /// Saturn's descriptor, registered in `Planets`.
    static const PlanetDescriptor& descriptor();
    /// Saturn's stage table (the descriptor's).
    static const std::vector<PlanetStage>& stages() { return descriptor().stages; }

    SaturnStagesController();
};
