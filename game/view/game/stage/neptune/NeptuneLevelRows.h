#pragma once

#include "game/view/game/stage/SquadronLevelSettings.h"

#include <vector>

class PlanetKit;

namespace neptune {

/// The settings rows of Neptune's four squadron levels.
/// Level 1: sixteen egg-born wide birds fly in along line paths in two entry groups and sweep in
/// a zigzag (down after each rightward leg, back up after each leftward one), diving at the ship
/// one by one. Level 2: thirty phoenix-path warriors in two stacked copies of one figure.
/// Level 3: thirty smaller phoenix-path warriors, joined at second 10 by nine wide birds on
/// curves that sway in short legs. Level 4: eighteen three-hit warriors entering a diamond in
/// four entry groups.
struct NeptuneLevelRows {
    using Map = std::vector<std::vector<int>>;

    /// Neptune's planet kit (its pools and routing), also the fortress battle's.
    static const PlanetKit& kit();

    static const SquadronLevelSettings& level1();
    static const SquadronLevelSettings& level2();
    static const SquadronLevelSettings& level3();
    static const SquadronLevelSettings& level4();

    /// The spawn maps (rows from the top). Levels 1 and 4 mark each cell with its entry group.
    static const Map& map1();
    static const Map& map2();
    static const Map& map3();
    static const Map& map3Birds();
    static const Map& map4();
    /// The phoenix warriors' state score (levels 2 and 3, squadron 1).
    static const StateScore& phoenixScore();
};

} // namespace neptune
