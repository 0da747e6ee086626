#pragma once

#include "game/view/game/stage/PlanetStagesController.h"

#include <string>
#include <vector>

/// Saturn's stage controller: the planet stage controller on Saturn's descriptor (art
/// "saturn", `AssetModel_Saturn`, the six Saturn levels; the end of level 6 gives the Saturn
/// chest once, reveals Uranus, shows Algol's arm the first time and takes the run to Uranus).
class SaturnStagesController : public PlanetStagesController {
public:
    inline static const std::string STAGE_1 = "STAGE_1";
    inline static const std::string STAGE_2 = "STAGE_2";
    inline static const std::string STAGE_3 = "STAGE_3";
    inline static const std::string STAGE_4 = "STAGE_4";
    inline static const std::string STAGE_5 = "STAGE_5";
    inline static const std::string STAGE_6 = "STAGE_6";
    /// Uranus's first stage, where the run goes on after the end (and after the reveal).
    inline static const std::string URANUS_STAGE_1 = "STAGE_1";

    /// Saturn's descriptor, registered in `Planets`.
    static const PlanetDescriptor& descriptor();
    /// Saturn's stage table (the descriptor's).
    static const std::vector<PlanetStage>& stages() { return descriptor().stages; }

    SaturnStagesController();
};
