#pragma once

#include "game/view/game/enemy/PhoenixPaths.h"

#include <array>
#include <vector>

namespace uranus {

/// The phoenix attack paths as Uranus's lone phoenix-path warriors fly them: every path ends in
/// the final dive (one screen height straight down in 2 s under "boost-down", then parked) in
/// place of the return to a formation; the wider `Warrior_5` also shortens 25 long vertical moves.
class UranusPaths {
public:
    static constexpr float FINAL_DIVE_SECONDS = 2.f;

    /// The last step of every path: the final dive.
    static RouteStep finalDive();
    /// `Warrior_5`'s vertical multiples of its `WIDTH` (path, step, widths).
    static const std::vector<PhoenixPaths::Multiple>& warrior5Multiples();
    /// The seven paths of `uranus::Warrior_4`.
    static const std::array<RouteTablePtr, PhoenixPaths::COUNT>& warrior4();
    /// The seven paths of `Warrior_5`.
    static const std::array<RouteTablePtr, PhoenixPaths::COUNT>& warrior5();
};

} // namespace uranus
