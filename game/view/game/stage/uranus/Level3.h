#pragma once

#include "game/view/game/stage/StreamLevel.h"

namespace uranus {

/// Uranus level 3: two-hit divers (`uranus::Warrior_3`), half of them above the ship, with three
/// shots each; it leads to level 4 (UranusLevelRows::level3).
class Level3 : public StreamLevel {
public:
    Level3();
};

} // namespace uranus
