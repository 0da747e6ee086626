#pragma once

#include "game/view/game/stage/AStage.h"

namespace saturn {

/// Saturn level 6 (a stand-in until the level is built: it only names itself).
class Level6 : public AStage {
public:
    void preinitialize() override;
};

} // namespace saturn
