#pragma once

#include "game/view/game/stage/StreamLevel.h"

namespace uranus {

/// Uranus level 6: two phoenix-path warriors (`uranus::Warrior_4`) a second, scored by the look
/// they show, each followed by a rock or another; it ends Uranus: the chest once, Neptune
/// revealed, Neptune (UranusLevelRows::level6).
class Level6 : public StreamLevel {
public:
    Level6();
};

} // namespace uranus
