#pragma once

class AEnemy;

/// The hit rule of an enemy kind that takes several hits: the `hits`-th hit kills it (so does a
/// hit while the caller's `killsNow` holds), and a hit that does not kill leaves it hittable again
/// at once for the kind's flash. The kill is reported to the running level once, at the `hits`-th
/// hit, or on every killing hit for the kinds that report each one.
struct MultiHit {
    enum class Report {
        Once,            ///< at the `hits`-th hit only
        EveryKillingHit, ///< on every hit that kills (a hit on the explosion counts again)
    };
    int hits = 1;
    Report report = Report::Once;

    /// Applies one hit, after the kind's base has counted it in `hitCount`; true when it kills.
    bool hit(AEnemy& enemy, bool killsNow = false) const;
};
