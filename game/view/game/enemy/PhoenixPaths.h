#pragma once

#include "game/view/game/stage/RouteStep.h"

#include <vector>

/// The seven phoenix attack paths: route tables flown by every phoenix-type enemy (the Jupiter
/// phoenixes and the phoenix-path warriors of the later planets). Short moves are fixed design
/// units; long moves are multiples of the flying class's own `WIDTH` (`RouteAmount::KindWidth`),
/// so one table serves every width. Every step first cancels the enemy's running tweens, so an
/// enemy sent out twice flies one path. A variant changes some multiples and the path's end.
class PhoenixPaths {
public:
    static constexpr int COUNT = 7;

    /// One changed long move: on `step` of `path`, the multiple of `WIDTH` on the y axis (or x).
    struct Multiple {
        int path = 1;
        int step = 0;
        float widths = 0.f;
        bool onX = false;
    };
    /// A class's changes to the shared tables: changed multiples, and the steps that replace each
    /// path's last step (empty: the shared end, the look and the return to the formation).
    struct Variant {
        std::vector<Multiple> multiples;
        std::vector<RouteStep> ending;
    };

    /// Path `n` (1..7) of the shared tables; throws std::out_of_range for another number.
    static const RouteTablePtr& path(int n);
    /// Path `n` with a variant's changes (a new table; build it once per class).
    static RouteTablePtr path(int n, const Variant& variant);
};
