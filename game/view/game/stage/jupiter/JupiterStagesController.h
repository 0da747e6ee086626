#pragma once

#include "game/view/game/stage/PlanetStagesController.h"

#include <string>
#include <vector>

/// Jupiter's stage controller: the planet stage controller on Jupiter's descriptor (art
/// "jupiter", `AssetModel_Jupiter`, the six Jupiter levels; the end of level 6 gives the Jupiter
/// chest once, reveals Saturn, shows Behemoth's wing the first time and takes the run to Saturn).
class JupiterStagesController : public PlanetStagesController {
public:
    inline static const std::string STAGE_1 = "STAGE_1";
    inline static const std::string STAGE_2 = "STAGE_2";
    inline static const std::string STAGE_3 = "STAGE_3";
    inline static const std::string STAGE_4 = "STAGE_4";
    inline static const std::string STAGE_5 = "STAGE_5";
    inline static const std::string STAGE_6 = "STAGE_6";
    /// Saturn's first stage, where the run goes on after the end (and after the reveal).
    inline static const std::string SATURN_STAGE_1 = "STAGE_1";

    /// Jupiter's descriptor, registered in `Planets`.
    static const PlanetDescriptor& descriptor();
    /// Jupiter's stage table (the descriptor's).
    static const std::vector<PlanetStage>& stages() { return descriptor().stages; }

    JupiterStagesController();
};
