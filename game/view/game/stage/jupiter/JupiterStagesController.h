#pragma once

#include "game/view/game/stage/PlanetStagesController.h"

#include <string>
#include <vector>

/// Jupiter's stage controller: the planet stage controller on Jupiter's descriptor (art
/// "jupiter", `AssetModel_Jupiter`, the six Jupiter levels; the end of level 6 gives the Jupiter
/// chest once, reveals Saturn, shows Behemoth's wing the first time and takes the run to Saturn).
class JupiterStagesController : public PlanetStagesController {
public:
    /// Jupiter's descriptor, registered in `Planets`.
    static const PlanetDescriptor& descriptor();
    /// Jupiter's stage table (the descriptor's).
    static const std::vector<PlanetStage>& stages() { return descriptor().stages; }

    JupiterStagesController();
};
