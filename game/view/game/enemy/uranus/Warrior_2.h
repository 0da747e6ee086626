#pragma once

#include "game/view/game/enemy/uranus/Diver.h"

namespace uranus {

/// The diver of Uranus level 1: 180 units, one look "straight", a hit box over the middle 1/1.3
/// of its width. It drifts off the bottom in 3 to 5 s, at least half a screen width to the right
/// or at most that to the left, and never fires.
class Warrior_2 : public Diver {
public:
    static constexpr int WIDTH = 180;
    static constexpr float BOX_DIVISOR = 1.3f;
    static constexpr float EXPLOSION_HEIGHT = 148.f;
    /// The drift ends at this many screen heights.
    static constexpr float DRIFT_END = 1.5f;

    Warrior_2();
    void fire() override {}
    /// The drift (the level has shown "straight").
    void attack1_start() override;
};

} // namespace uranus
