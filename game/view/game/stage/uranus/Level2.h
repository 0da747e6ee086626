#pragma once

#include "game/view/game/stage/StreamLevel.h"

namespace uranus {

/// Uranus level 2: divers (`uranus::Warrior_1`) that bank and shoot once; a diver shot while it
/// banks is a bonus kill of 400; it leads to the shop when it is ready, else to level 3
/// (UranusLevelRows::level2).
class Level2 : public StreamLevel {
public:
    Level2();
};

} // namespace uranus
