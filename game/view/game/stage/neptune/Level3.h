#pragma once

#include "game/view/game/stage/SquadronLevel.h"

namespace neptune {

/// Neptune level 3: thirty phoenix-path warriors joined at second 10 by nine wide birds on curves
/// (NeptuneLevelRows::level3).
class Level3 : public SquadronLevel {
public:
    Level3();
};

} // namespace neptune
