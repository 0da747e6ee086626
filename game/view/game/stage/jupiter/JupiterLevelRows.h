#pragma once

#include "game/view/game/stage/BirdLevelSettings.h"
#include "game/view/game/stage/MeteorShowerSettings.h"
#include "game/view/game/stage/SquadronLevelSettings.h"

#include <vector>

namespace jupiter {

/// The settings rows of Jupiter's six levels: the phoenix formations of levels 1 and 2, the
/// bird cycles of levels 3 and 5, the meteor shower of level 4, and the escort of the boss level
/// (whose boss route is the level's own, `Level6`).
struct JupiterLevelRows {
    using Map = std::vector<std::vector<int>>;

    static const SquadronLevelSettings& level1();
    static const SquadronLevelSettings& level2();
    static const BirdLevelSettings& level3();
    static const MeteorShowerSettings& level4();
    static const BirdLevelSettings& level5();
    static const SquadronLevelSettings& level6();

    /// The spawn maps (rows from the top, 1 = one phoenix).
    static const Map& map1();
    static const Map& map2();
    static const Map& map6();
    /// The bird cycle with one level's values: the bounce's most legs, the sweep's time, and
    /// whether the re-entry refreshes the looks and rolls the fire.
    static BirdCycle birdCycle(int bounceMax, double sweepTime, bool reEntryRefresh);
};

} // namespace jupiter
