#pragma once

#include <string_view>

class AEnemy;

/// The fire-on-state rule of the warrior kinds: shown "rotation-swoop" or "boost-right", an
/// enemy shoots with its kind's chance for that state; a shot is, with the kind's doubling
/// chance, followed by a second one 0.3 s later on the bullets scheduler. Keyed on the state
/// name alone: it draws even when the kind has no look of that name. Each kind gives its row.
struct FireOnStateRule {
    double swoopChance = 0.0;      ///< for "rotation-swoop"
    double boostRightChance = 0.0; ///< for "boost-right"
    double secondShotChance = 0.0; ///< a second shot 0.3 s after the first
    static constexpr double SECOND_SHOT_DELAY = 0.3;

    /// Runs the rule for `enemy` just shown `state` (its `fire` does nothing while parked).
    void apply(AEnemy& enemy, std::string_view state) const;
};
