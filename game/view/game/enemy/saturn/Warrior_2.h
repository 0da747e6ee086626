#pragma once

#include "game/view/game/enemy/saturn/SquadronWarrior.h"

namespace saturn {

/// The warrior of Saturn level 2: looks 180 units wide (its explosion 270), a 120 x 180 hit box on its body,
/// crystal chance 0.1, dives of 8 to 12 body heights, the second Saturn warrior bullet.
class Warrior_2 : public SquadronWarrior {
public:
    static constexpr int WIDTH = 180;
    static constexpr int HEIGHT = 180;
    /// The kind's row.
    static const Row& values();

    Warrior_2();
};

} // namespace saturn
