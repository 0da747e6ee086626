#pragma once

#include "game/view/game/stage/RouteMover.h"
#include "game/view/game/stage/RouteStep.h"

#include <memory>

/// Plays route tables step by step on the enemies scheduler: each step cancels (or keeps) the
/// mover's tweens, shows its look, draws what it draws, tweens from where the mover stands, fires
/// as it says and, at the tween's end, runs the next step or the route's end. Removing the
/// mover's tweens from the enemies scheduler (a kill, a park, a purge) stops the route for good.
class RoutePlayer {
public:
    /// Starts `table` at row `step` for `mover`. The mover is held weakly.
    static void play(const std::shared_ptr<RouteMover>& mover, const RouteTablePtr& table, int step = 0);

    /// The pixel value of a drawn amount for a mover (exposed for tests).
    static float resolveAmount(const RouteAmount& amount, const RouteMover& mover);
    /// The duration of a step whose move is (dx, dy) pixels; < 0 means "no tween".
    static double resolveTime(const RouteTime& time, float dx, float dy, const RouteMover& mover);

private:
    static void runStep(const std::weak_ptr<RouteMover>& weakMover, const RouteTablePtr& table, int index);
    static void goNext(const std::weak_ptr<RouteMover>& weakMover, const RouteTablePtr& table, int index);
};
