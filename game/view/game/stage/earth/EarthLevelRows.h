#pragma once

#include "game/view/game/stage/MeteorShowerSettings.h"
#include "game/view/game/stage/SquadronLevelSettings.h"

namespace earth {

/// The settings rows of Earth's six levels: five squadron levels and the meteor shower.
struct EarthLevelRows {
    static const SquadronLevelSettings& level1();
    static const SquadronLevelSettings& level2();
    static const SquadronLevelSettings& level3();
    static const SquadronLevelSettings& level4();
    static const SquadronLevelSettings& level5();
    static const MeteorShowerSettings& level6();

    /// The spawn maps (rows from the top, 1 = one member).
    static const std::vector<std::vector<int>>& map1();
    static const std::vector<std::vector<int>>& map2();
    static const std::vector<std::vector<int>>& map3();
    static const std::vector<std::vector<int>>& map4();
    static const std::vector<std::vector<int>>& map5_squadron_2();
};

} // namespace earth
