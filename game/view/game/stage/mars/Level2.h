#pragma once

#include "game/view/game/stage/AStage.h"

namespace mars {

/// Mars level 2 (a stand-in until the level's own row lands: it builds the stage and nothing more).
class Level2 : public AStage {
public:
    void preinitialize() override;
};

} // namespace mars
