#pragma once

#include "game/view/game/enemy/AEnemy.h"

/// The space fortress's body: the worm-like core that pulses in "patrol" (0.75 s forth and back
/// over four pictures). It neither moves nor fires on its own; the fortress level places it,
/// tests bullets against its 120 x 128 hit box and brings it down. One per load of the Neptune
/// art, held by the Neptune asset model.
class Spacefortress : public AEnemy {
public:
    static constexpr float WIDTH = 120.f; ///< design units
    static constexpr float HEIGHT = 128.f;
    static constexpr double DROP_RATE = 0.0;
    static constexpr float FPS = 8.f;

    Spacefortress();
};
