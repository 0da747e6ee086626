#pragma once

#include "game/view/game/stage/AStage.h"

namespace jupiter {

/// Jupiter level 1 (for now only its identifier and its pools; its play comes with the level's own row).
class Level1 : public AStage {
public:
    void preinitialize() override;
};

} // namespace jupiter
