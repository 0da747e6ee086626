#pragma once

#include "game/view/game/stage/MeteorShowerSettings.h"
#include "game/view/game/stage/SquadronLevelSettings.h"

#include <vector>

namespace mars {

/// The settings rows of Mars's six levels: five squadron levels (two of them opened by the
/// bezier entry, three with column squadrons) and the meteor shower of level 3.
struct MarsLevelRows {
    using Map = std::vector<std::vector<int>>;

    static const SquadronLevelSettings& level1();
    static const SquadronLevelSettings& level2();
    static const MeteorShowerSettings& level3();
    static const SquadronLevelSettings& level4();
    static const SquadronLevelSettings& level5();
    static const SquadronLevelSettings& level6();

    /// The spawn maps (rows from the top, 1 = one member).
    static const Map& map1();
    static const Map& map2_squadron_1();
    static const Map& map2_squadron_2();
    static const Map& map5();
    static const Map& map6();
    /// The column squadrons' maps: 19 rows of two cells, one member in every even row.
    static const Map& leftFirstColumn();
    static const Map& rightFirstColumn();
};

} // namespace mars
