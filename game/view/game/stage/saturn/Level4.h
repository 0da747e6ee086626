#pragma once

#include "game/view/game/stage/AStage.h"

namespace saturn {

/// Saturn level 4 (a stand-in until the level is built: it only names itself).
class Level4 : public AStage {
public:
    void preinitialize() override;
};

} // namespace saturn
