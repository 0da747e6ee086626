#pragma once

#include "game/view/game/stage/SquadronLevel.h"

namespace neptune {

/// Neptune level 4: eighteen three-hit warriors entering a diamond in four groups (NeptuneLevelRows::level4).
class Level4 : public SquadronLevel {
public:
    Level4();
};

} // namespace neptune
