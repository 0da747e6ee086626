#pragma once

#include "game/view/game/stage/StreamLevel.h"

namespace uranus {

/// Uranus level 1: divers (`uranus::Warrior_2`) drifting down off the screen, one a second to
/// second 25, each followed by a rock or another diver; a shot diver explodes uncounted; it leads
/// to level 2 from second 30 (UranusLevelRows::level1).
class Level1 : public StreamLevel {
public:
    Level1();
};

} // namespace uranus
