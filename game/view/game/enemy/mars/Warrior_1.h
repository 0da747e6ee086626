#pragma once

#include "game/view/game/enemy/mars/MarsEnemy.h"
#include "game/view/game/stage/RouteStep.h"

namespace mars {

/// The first Mars warrior, the formation enemy of Mars levels 1, 2, 4, 5 and 6: looks for eight
/// headings, two patrol banks, four boosts and a spin; a short dive (`attack1_start`) and a long
/// run with three loops (`attack2_start`) as its attack paths; fires the Mars bullet by the
/// fire-on-state rule (0.3 on "rotation-swoop", 0.2 on "boost-right", a second shot 0.3).
class Warrior_1 : public MarsEnemy {
public:
    static constexpr int WIDTH = 220;
    static constexpr double DROP_RATE = 0.12;

    Warrior_1();

    /// The dive: a hop, a dash right, a plunge of 8 to 12 heights, a shot (0.7) and the return.
    void attack1_start() override;
    /// The loop run: a swerve left, a plunge, three loops joined by two dashes right, the climb.
    void attack2_start() override;

    static const RouteTablePtr& attackPath1();
    static const RouteTablePtr& attackPath2();
};

} // namespace mars
