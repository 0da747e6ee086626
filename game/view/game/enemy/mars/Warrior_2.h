#pragma once

#include "game/view/game/enemy/mars/MarsEnemy.h"
#include "game/view/game/stage/RouteStep.h"

#include <vector>

namespace mars {

/// The second Mars warrior: the bezier-entry squadron of Mars level 2 and the column squadrons
/// of levels 4 to 6. Looks for eight headings, patrol banks, boosts, a spin and two climbing
/// "fly" looks; an 18-step zig-zag (`attack3_start`) as its only attack path; fires the Mars
/// bullet by the fire-on-state rule, and with chance 0.5 once on its way in (`spawn`).
class Warrior_2 : public MarsEnemy {
public:
    static constexpr int WIDTH = 200;
    static constexpr double DROP_RATE = 0.12;
    /// The chance of the one shot of the bezier entry.
    static constexpr double ENTRY_SHOT_CHANCE = 0.5;

    Warrior_2();

    /// The base curve, then with chance 0.5 one shot after a time drawn from [1, duration) s on
    /// the enemies scheduler, counted from this call.
    void spawn(double duration, double delay, double curviness, double timeResolution,
               std::span<const engine::Point> points) override;
    /// The zig-zag down, the climb on the "fly" looks and the return.
    void attack3_start() override;

    static const RouteTablePtr& attackPath3();
};

} // namespace mars
