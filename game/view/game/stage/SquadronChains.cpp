/*
 * Holds two scripted container moves as tables of rows, with look columns that dress the same
 * geometry for different enemy kinds, and turns a chosen pair into a playable route. Tween rows
 * and patrol-leg rows stand side by side in one table, so row order is play order. The tables are
 * built on first use and then shared as constants. `toRoute` pairs row and look by index, which is
 * why a column has as many entries as its chain has rows.
 */
#include "game/view/game/stage/SquadronChains.h"

#include "game/view/game/stage/RouteBuilder.h"

#include <stdexcept>

namespace {

ChainRow move(bool cancel, float duration, float dx, float dy) {
    ChainRow r;
    r.cancel = cancel;
    r.duration = duration;
    r.dx = dx;
    r.dy = dy;
    return r;
}

// The leg runs only until the next row takes over. In chain A, A1 starts the left leg and A2
// follows 2.117 s later; since A2 is a cancelling row, it removes whatever tween the leg still has
// running.
ChainRow leg(const char* which, float delay) {
    ChainRow r;
    r.leg = which;
    r.legDelay = delay;
    return r;
}

} // namespace

// Callers may compare the address of this one static object to recognise the chain, as
// SquadronLevel::wholeEnemiesAttack1_start does, so it has to stay a shared reference and not
// become a copy. Its rows add up to (592, 444) units: 444 + 444 - 444 down and 296 + 296 to the
// right.
const Chain& SquadronChains::chainA() {
    static const Chain c{{
                             move(true, 0.5f, 0, 444),    // A0
                             leg("left", 2.117f),         // A1
                             move(true, 0.5f, 0, 444),    // A2
                             leg("right", 1.f),           // A3
                             move(true, 0.583f, 296, 0),  // A4
                             move(false, 1.f, 296, 0),    // A5
                             move(true, 0.583f, 0, -444), // A6
                         },
                         "left"};
    return c;
}

const Chain& SquadronChains::chainB() {
    static const Chain c{{
                             move(true, 0.3f, 0, 296),      // B0
                             leg("right", 1.117f),          // B1
                             move(true, 0.114f, 74, -74),   // B2
                             move(false, 0.4f, 100, 0),     // B3
                             move(false, 0.134f, 74, 74),   // B4
                             move(false, 0.3f, 60, 296),    // B5
                             move(false, 0.134f, -74, 74),  // B6
                             move(false, 0.247f, -100, 0),  // B7
                             move(false, 0.134f, -74, -74), // B8
                             move(false, 0.246f, 0, -74),   // B9
                             move(false, 0.1f, 20, -20),    // B10
                             move(false, 0.25f, 74, 0),     // B11
                             move(false, 0.1f, 20, 20),     // B12
                             move(false, 0.3f, 0, 296),     // B13
                             move(false, 0.1f, -20, 20),    // B14
                             move(false, 1.25f, -592, 0),   // B15
                             move(false, 0.1f, -20, -20),   // B16
                             move(false, 0.4f, 0, -296),    // B17
                         },
                         "right"};
    return c;
}

// Entries 1 and 3 are empty because A1 and A3 are leg rows. Adding or removing a chain row means
// editing each column of that chain at the same index.
const ChainLooks& SquadronChains::chainA_Warrior_1() {
    static const ChainLooks l{"boost-down", "", "boost-down", "", "boost-down", "patrol-right", "warrior-up"};
    return l;
}

const ChainLooks& SquadronChains::chainA_Warrior_2() {
    static const ChainLooks l{"rotation-swoop", "",        "rotation-swoop", "", "rotation-swoop",
                              "patrol-right",   "boost-up"};
    return l;
}

const ChainLooks& SquadronChains::chainB_Warrior_1() {
    static const ChainLooks l{"boost-down",  "",           "right-up",   "warrior-right",
                              "right-down",  "boost-down", "boost-down", "patrol-left",
                              "patrol-left", "warrior-up", "right-up",   "warrior-right",
                              "right-down",  "boost-down", "boost-down", "patrol-left",
                              "patrol-left", "warrior-up"};
    return l;
}

const ChainLooks& SquadronChains::chainB_Warrior_2() {
    static const ChainLooks l{
        "rotation-swoop", "",           "right-up",  "boost-right", "right-down", "boost-down",
        "left-down",      "boost-left", "left-up",   "boost-up",    "right-up",   "boost-right",
        "right-down",     "boost-down", "left-down", "boost-left",  "left-up",    "boost-up"};
    return l;
}

RouteTablePtr SquadronChains::toRoute(const Chain& chain, const ChainLooks& looks) {
    // Checked before the loop, which indexes `looks` by row number. The final leg is not a row and
    // takes no look, so it doesn't count here.
    if (looks.size() != chain.rows.size())
        throw std::invalid_argument("squadron chain: " + std::to_string(looks.size()) + " looks for " +
                                    std::to_string(chain.rows.size()) + " rows");
    using namespace route;
    auto table = std::make_shared<RouteTable>();
    for (std::size_t i = 0; i < chain.rows.size(); ++i) {
        const ChainRow& r = chain.rows[i];
        if (!r.leg.empty()) {
            // A leg row passes on only its leg, delay and look; its `cancel`, duration and moves
            // are not read.
            table->push_back(route::leg(r.leg, r.legDelay, looks[i]));
            continue;
        }
        // `toY` is tested first, so a target y of 0 still counts as a target, while a relative
        // move of 0 leaves the axis alone. A4 (296, 0) thus moves on x only, and B5 (60, 296) on
        // both axes.
        const RouteAxis y = r.toY ? absolute(units(r.dy)) : r.dy != 0.f ? dy(r.dy) : none();
        RouteStep s = step(looks[i], secs(r.duration), r.dx != 0.f ? dx(r.dx) : none(), y);
        // RouteStep cancels by default, so the row's own flag must be written over it; otherwise
        // rows marked false would cancel too.
        s.cancel = r.cancel;
        table->push_back(s);
    }
    if (!chain.finalLeg.empty())
        table->push_back(route::leg(chain.finalLeg, 0.f).thenEnd());
    return table;
}

// Leg rows carry zero moves and add nothing. For a `toY` row only dx is summed, as its dy is a
// place and not a distance. Chain B gives (-458, 518).
std::pair<float, float> SquadronChains::netMove(const Chain& chain) {
    float x = 0.f, y = 0.f;
    for (const auto& r : chain.rows) {
        x += r.dx;
        if (!r.toY)
            y += r.dy;
    }
    return {x, y};
}
