#pragma once

#include "game/view/game/enemy/saturn/SquadronWarrior.h"

namespace saturn {

/// The warrior of Saturn level 3: every look 120 units high (its body height that of its spawn look), its
/// explosion placed as a 130-high one centred on the body, an 80 x 50 hit box on its body, crystal chance
/// 0.1, dives of 8 to 12 body heights, Saturn warrior bullets.
class Warrior_3 : public SquadronWarrior {
public:
    static constexpr int WIDTH = 120;
    /// The kind's row.
    static const Row& values();

    Warrior_3();
};

} // namespace saturn
