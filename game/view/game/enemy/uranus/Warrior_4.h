#pragma once

#include "game/view/game/enemy/uranus/PathWarrior.h"

namespace uranus {

/// The phoenix-path warrior of Uranus level 6 and the endless stage: the "phoenix2-" looks 148
/// units high, a nominal box of 148 x 140, a 120 x 100 hit box centred on its explosion, and the
/// seven phoenix paths with `WIDTH` 148, each ending in the final dive.
class Warrior_4 : public PathWarrior {
public:
    static constexpr int WIDTH = 148;
    static constexpr int HEIGHT = 140;

    Warrior_4();
};

} // namespace uranus
