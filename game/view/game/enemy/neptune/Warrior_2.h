#pragma once

#include "game/view/game/enemy/PhoenixEnemy.h"

namespace neptune {

/// The phoenix-path warrior of Neptune level 2: the "phoenix2-" looks of the Neptune art, every
/// look 148 units high, a 120 x 100 unit hit box centred on its explosion, the seven phoenix
/// attack paths with `WIDTH` 148, the Neptune bullet by the fire-on-state rule (0.5 on
/// "rotation-swoop", 0.2 on "boost-right", a second shot 0.3 s later with 0.5), a crystal with
/// chance 0.2. One hit kills it (the level's rule).
class Warrior_2 : public PhoenixEnemy {
public:
    static constexpr int WIDTH = 148;
    static constexpr int HEIGHT = 140;
    static constexpr double DROP_RATE = 0.2;
    static constexpr float HIT_WIDTH = 120.f;
    static constexpr float HIT_HEIGHT = 100.f;

    Warrior_2();
};

} // namespace neptune
