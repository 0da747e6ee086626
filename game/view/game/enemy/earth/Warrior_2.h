#pragma once

#include "game/view/game/enemy/PlanetEnemy.h"
#include "game/view/game/stage/RouteStep.h"

namespace earth {

/// The formation fighter of Earth levels 2 and 4: looks for eight headings, four boosts, a
/// spin, and a fifteen-step loop as its attack path; follows the fire-on-state rule.
class Warrior_2 : public PlanetEnemy {
public:
    static constexpr float WIDTH = 170.f;
    Warrior_2();

    void attack1_start() override;

    /// Attack path 1 (the opening and dive of Warrior_1, then a loop and the return).
    static const RouteTablePtr& attackPath1();
};

} // namespace earth
