#pragma once

#include "game/view/game/stage/PlanetStagesController.h"

#include <string>
#include <vector>

/// Earth's stage controller: the planet stage controller on Earth's descriptor (art "earth",
/// `AssetModel_Earth`, the six Earth levels).
class EarthStagesController : public PlanetStagesController {
public:
    inline static const std::string EARTH_STAGE_1 = "EARTH_STAGE_1";
    inline static const std::string EARTH_STAGE_2 = "EARTH_STAGE_2";
    inline static const std::string EARTH_STAGE_3 = "EARTH_STAGE_3";
    inline static const std::string EARTH_STAGE_4 = "EARTH_STAGE_4";
    inline static const std::string EARTH_STAGE_5 = "EARTH_STAGE_5";
    inline static const std::string EARTH_STAGE_6 = "EARTH_STAGE_6";

    /// Earth's descriptor, registered in `Planets`.
    static const PlanetDescriptor& descriptor();
    /// Earth's stage table (the descriptor's).
    static const std::vector<PlanetStage>& stages() { return descriptor().stages; }

    EarthStagesController();
};
