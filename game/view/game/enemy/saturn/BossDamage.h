#pragma once

#include <array>
#include <string>

namespace saturn {

/// One damage state of the Saturn boss: from how many hits on it holds, the look the boss shows,
/// and what the boss level makes of it (design seconds).
struct BossDamage {
    int hits;              ///< the hit count that enters the state
    const char* look;      ///< the boss's `currentState` and look
    double fullLeg;        ///< one patrol leg across the screen, in seconds
    double legReduction;   ///< taken off the leg time computed from the distance
    bool secondEarlyBurst; ///< a second early burst in each leg
    double diveTime;       ///< one way of the dive (there and back is twice that)

    /// The four states in order, "patrol-d0" to "patrol-d3".
    static const std::array<BossDamage, 4>& table();
    /// The row of `look` (the first row for a look not in the table).
    static const BossDamage& of(const std::string& look);
    /// The row that holds at `hits` hits.
    static const BossDamage& atHits(int hits);
};

} // namespace saturn
