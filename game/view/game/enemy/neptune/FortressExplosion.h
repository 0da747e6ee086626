#pragma once

#include "game/view/game/enemy/AEnemy.h"

/// The great explosion where the space fortress falls: 320 units high, played once at 12 frames
/// a second by the enemy base's kill (`destroy`), after which it parks itself. It has no hit box.
/// One per load of the Neptune art, held by the Neptune asset model.
class FortressExplosion : public AEnemy {
public:
    static constexpr float WIDTH = 320.f; ///< design units
    static constexpr float HEIGHT = 320.f;
    static constexpr double DROP_RATE = 0.0;
    static constexpr float FPS = 12.f;

    FortressExplosion();
};
