/*
 * Holds the boss's damage rows and finds them by look name or by hit count.
 */
#include "game/view/game/enemy/saturn/BossDamage.h"

namespace saturn {

const std::array<BossDamage, 4>& BossDamage::table() {
    static const std::array<BossDamage, 4> rows = {{
        {0, "patrol-d0", 4.5, 0.0, false, 2.0},
        {10, "patrol-d1", 3.5, 1.0, false, 1.5},
        {20, "patrol-d2", 3.0, 1.5, true, 1.1},
        {30, "patrol-d3", 2.0, 2.5, true, 0.9},
    }};
    return rows;
}

const BossDamage& BossDamage::of(const std::string& look) {
    for (const auto& row : table())
        if (look == row.look)
            return row;
    return table().front();
}

// The last row whose threshold is reached wins, so the rows must stay in rising order: 25 hits
// pass 0, 10 and 20 and give "patrol-d2".
const BossDamage& BossDamage::atHits(int hits) {
    const BossDamage* found = &table().front();
    for (const auto& row : table())
        if (hits >= row.hits)
            found = &row;
    return *found;
}

} // namespace saturn
