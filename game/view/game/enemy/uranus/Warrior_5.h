#pragma once

#include "game/view/game/enemy/uranus/PathWarrior.h"

/// The wide phoenix-path warrior of Uranus level 5 and the endless stage: the "phoenix3-" looks
/// 280 units wide, as tall as its "up" look, an explosion 60 units shorter and a hit box of
/// 1/1.8 of its width, both centred on its box, and the seven phoenix paths with `WIDTH` 280,
/// 25 of their long vertical moves shortened, each ending in the final dive.
class Warrior_5 : public uranus::PathWarrior {
public:
    static constexpr int WIDTH = 280;
    static constexpr float EXPLOSION_LESS = 60.f;
    static constexpr float BOX_DIVISOR = 1.8f;

    Warrior_5();
};
