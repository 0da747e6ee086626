#pragma once

#include "game/view/game/stage/BirdLevelSettings.h"
#include "game/view/game/stage/MeteorShowerSettings.h"
#include "game/view/game/stage/SquadronLevelSettings.h"

#include <vector>

namespace saturn {

/// The settings rows of Saturn's squadron levels 1 to 3, its meteor shower (level 4) and its
/// egg-born level (level 5, on the bird-cycle engine), and the way on after the boss level
/// (level 6, written as a level of its own: only its routing is a row).
/// The squadron levels patrol between borders beyond the screen, send warriors down every third
/// second, plunge as a whole at fixed seconds (`dive`) and climb back to their start once
/// (`reset`); a warrior shot while it dives ("boost-down") is a bonus kill in levels 1 and 2.
struct SaturnLevelRows {
    using Map = std::vector<std::vector<int>>;

    static const SquadronLevelSettings& level1();
    static const SquadronLevelSettings& level2();
    static const SquadronLevelSettings& level3();
    static const MeteorShowerSettings& level4();
    static const BirdLevelSettings& level5();
    /// Where the boss level leads once won: Saturn's end, the planets' common one.
    static const LevelRouting& level6Routing();

    /// The spawn maps (rows from the top, 1 = one warrior).
    static const Map& map1();
    static const Map& map3();
    /// The squadron dive: 0.5 s "boost-down", `depth` units lower, then the leg `thenLeg`.
    static const Chain& dive444Left();
    static const Chain& dive296Left();
    static const Chain& dive444Right();
    /// The squadron reset: 0.5 s "boost-up" back to y = 365 units, then the rightward leg.
    static const Chain& reset();
    static const ChainLooks& diveLooks();
    static const ChainLooks& resetLooks();
    /// The seconds of the squadron dives; the reset comes at `RESET_SECOND`.
    static const std::vector<int>& diveSeconds();
    static constexpr int RESET_SECOND = 38;
    static constexpr float START_Y = 365.f;
};

} // namespace saturn
