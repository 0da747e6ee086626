#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace asteroids {

/// The kinds of one batch of asteroid rows (0 empty, 1 meteorite left, 2 meteorite right).
///
/// Three parameters shape it: the partner range g (a pair's second row lies 0 to g - 1 rows
/// after its first; 0 means no partner), the redraw period p (every p-th index draws the next
/// start) and the start range k (the next start lies 0 to k - 1 rows after that index).
/// Index 0 is always a kind-1 row. The game uses g = p = k = 2.
class RowGenerator {
public:
    static constexpr int BATCH = 50;
    static constexpr int PARTNER_RANGE = 2;
    static constexpr int REDRAW_PERIOD = 2;
    static constexpr int START_RANGE = 2;

    /// `count` kinds, index 0 first. `random` answers intRange(a, b) (both included) and
    /// boolean(chance) (the game's `platform::Random`). Throws std::invalid_argument when g, p or
    /// k is below 1.
    template <class Random>
    static std::vector<int> kinds(Random& random, int count = BATCH, int g = PARTNER_RANGE,
                                  int p = REDRAW_PERIOD, int k = START_RANGE) {
        if (g < 1 || p < 1 || k < 1)
            throw std::invalid_argument("asteroids::RowGenerator: g, p and k must be at least 1 (got " +
                                        std::to_string(g) + ", " + std::to_string(p) + ", " +
                                        std::to_string(k) + ")");
        std::vector<int> out;
        out.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
        int start = 0;   // s: its first value plays no part, index 0 never starts a pair
        int partner = 0; // e
        int first = 0;   // f: the side of the pair's first row
        for (int i = 0; i < count; ++i) {
            if (i == start && i != partner) {
                partner = i + random.intRange(0, g - 1);
                first = random.boolean(0.5) ? 1 : 2;
                out.push_back(first);
            } else if (i == partner) {
                out.push_back(first == 1 ? 2 : 1);
            } else {
                out.push_back(0);
            }
            if (i % p == 0)
                start = i + random.intRange(0, k - 1);
        }
        return out;
    }
};

} // namespace asteroids
