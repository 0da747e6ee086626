#pragma once

#include "game/view/game/enemy/saturn/SquadronWarrior.h"

namespace saturn {

/// The warrior of Saturn level 1: every look 148 units high, a 120 x 100 hit box on its explosion, crystal
/// chance 0.3, dives of 10 to 15 body heights, Saturn warrior bullets.
class Warrior_1 : public SquadronWarrior {
public:
    static constexpr int WIDTH = 148;
    static constexpr int HEIGHT = 140;
    /// The kind's row.
    static const Row& values();

    Warrior_1();
};

} // namespace saturn
