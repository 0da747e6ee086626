#pragma once

#include "game/view/game/enemy/PhoenixEnemy.h"

namespace neptune {

/// The smaller phoenix-path warrior of Neptune level 3: the "warrior-3-" looks, every look and
/// its explosion 120 units high (its nominal height is 90), a 70 x 50 unit hit box centred on
/// the explosion, the seven phoenix attack paths with `WIDTH` 120 (so its long moves are 120/148
/// of Warrior_2's), the Neptune bullet by the fire-on-state rule (0.5 on "rotation-swoop", 0.2 on
/// "boost-right", a second shot 0.3 s later with 0.5), a crystal with chance 0.2. One hit kills it.
class Warrior_3 : public PhoenixEnemy {
public:
    static constexpr int WIDTH = 120;
    static constexpr int HEIGHT = 90;
    static constexpr double DROP_RATE = 0.2;
    static constexpr float HIT_WIDTH = 70.f;
    static constexpr float HIT_HEIGHT = 50.f;

    Warrior_3();
};

} // namespace neptune
