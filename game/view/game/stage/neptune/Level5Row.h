#pragma once

#include "game/view/game/stage/SquadronLevelSettings.h"

struct PlanetEnd;

namespace neptune {

/// The data of the space-fortress battle that runs on the squadron engine: the escort squadron
/// (squadron 2, a chevron of nine three-hit warriors above the screen, a diagonal entry, 4.3-s
/// legs between borders 300 units off the screen, one attack path per separation every third
/// second from second 6, 50 points a kill, all nine back after a lost ship) and the way on at
/// the end of Neptune, the end of the lap.
struct Level5Row {
    static const SquadronLevelSettings& settings();
    /// The end of Neptune: the Neptune chest once, the alien leader's head the first time, then
    /// Earth's first level on a new lap.
    static const PlanetEnd& end();
};

} // namespace neptune
