/*
 * Holds the seven routes as tables of timed steps and hands them out by number. Small builders
 * turn plain numbers into steps, `path1` to `path7` list them, and `shared` keeps one constant
 * copy of each for the whole run. The plain `path` returns such a shared table, while the variant
 * form copies it, edits the copy and returns that. Positive x goes right and positive y down. A
 * variant names steps by their position from 0, so inserting or removing a step in a table shifts
 * what existing variants change.
 */
#include "game/view/game/enemy/PhoenixPaths.h"

#include "game/view/game/stage/RouteBuilder.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

using namespace route;

/// A long move of k widths on one axis.
RouteAxis W(float k) {
    // For a class of `WIDTH` 100, a `k` of 9 is a move of 900 units.
    return offset(kindWidths(k));
}
// Zero gives no tween on the axis rather than a tween by 0, so a straight move involves one axis
// only.
RouteAxis u(float units) {
    return units == 0.f ? none() : dx(units);
}
/// A step of design units.
RouteStep s(const char* look, float time, float x, float y) {
    // Both distances are relative to where the step starts, so an error in one step carries
    // through to all later ones.
    return step(look, secs(time), u(x), u(y));
}
/// A step with long moves (either axis may be 0 widths: not tweened).
RouteStep sw(const char* look, float time, float kx, float ky) {
    return step(look, secs(time), kx == 0.f ? none() : W(kx), ky == 0.f ? none() : W(ky));
}
// Closes a route: the look changes without a move, then the return follows. It belongs at the end
// only, because the variant code treats the last entry as the one without a move and replaces it.
RouteStep last(const char* look) {
    return step(look, noTween()).thenReturn();
}

// 32 steps. The long moves are step 3, nine widths down, and step 17, two widths left; the rest
// are short loops whose corners take 0.05 seconds each.
RouteTable path1() {
    return {
        s("right-up", 0.05f, 20, -20),  s("boost-right", 0.1f, 100, 0),
        s("right-down", 0.05f, 20, 20), sw("boost-down", 1.6f, 0, 9),
        s("left-down", 0.05f, -20, 20), s("boost-left", 0.1f, -74, 0),
        s("left-up", 0.05f, -20, -20),  s("boost-up", 0.2f, 0, -74),
        s("left-up", 0.05f, -20, -20),  s("boost-left", 0.1f, -74, 0),
        s("left-down", 0.05f, -20, 20), s("boost-down", 0.1f, 0, 74),
        s("right-down", 0.05f, 20, 20), s("boost-right", 0.3f, 100, 0),
        s("right-down", 0.05f, 20, 20), s("boost-down", 0.1f, 0, 74),
        s("left-down", 0.05f, -20, 20), sw("boost-left", 0.5f, -2, 0),
        s("left-up", 0.05f, -20, -20),  s("boost-up", 0.1f, 0, -74),
        s("right-up", 0.05f, 20, -20),  s("boost-right", 0.33f, 100, 0),
        s("right-up", 0.05f, 20, -20),  s("boost-up", 0.1f, 0, -74),
        s("left-up", 0.05f, -20, -20),  s("boost-left", 0.1f, -74, 0),
        s("left-down", 0.05f, -20, 20), s("boost-down", 0.1f, 0, 74),
        s("left-down", 0.05f, -20, 20), s("boost-left", 0.1f, -74, 0),
        s("left-up", 0.05f, -20, -20),  last("boost-up"),
    };
}

// 33 steps, with long moves at 0, 2, 3, 13, 21 and 31. They go 11 widths down in all and 8 up
// again at step 31, so the return starts well below the beginning.
RouteTable path2() {
    return {
        sw("rotation-swoop", 0.5f, -1, 0), s("", 0.05f, -20, 20),          sw("", 1.f, 0, 8),
        sw("boost-down", 0.5f, 0, 3),      s("right-down", 0.05f, 20, 20), s("boost-right", 0.1f, 74, 0),
        s("right-up", 0.05f, 20, -20),     s("boost-up", 0.1f, 0, -74),    s("left-up", 0.05f, -20, -20),
        s("boost-left", 0.1f, -74, 0),     s("left-down", 0.05f, -20, 20), s("boost-down", 0.1f, 0, 74),
        s("right-down", 0.05f, 20, 20),    sw("boost-right", 0.6f, 3, 0),  s("right-up", 0.05f, 20, -20),
        s("boost-up", 0.05f, 0, -20),      s("left-up", 0.05f, -20, -20),  s("boost-left", 0.05f, -20, 0),
        s("left-down", 0.05f, -20, 20),    s("boost-down", 0.05f, -20, 0), s("right-down", 0.05f, 20, 20),
        sw("boost-right", 0.3f, 2, 0),     s("right-up", 0.05f, 20, -20),  s("boost-up", 0.1f, 0, -74),
        s("left-up", 0.05f, -20, -20),     s("boost-left", 0.1f, 0, -74),  s("left-down", 0.05f, -20, 20),
        s("boost-down", 0.1f, 0, 74),      s("right-down", 0.05f, 20, 20), s("boost-right", 0.1f, 74, 0),
        s("right-up", 0.05f, 20, -20),     sw("boost-up", 1.5f, 0, -8),    last("rotation-swoop"),
    };
}

// 18 steps, mostly diagonals that move both axes at once. Steps 4 to 8 zigzag 9 widths down while
// drifting 2.5 to the left; steps 12 to 16 swing 7 widths up, and their sideways moves cancel out.
RouteTable path3() {
    return {
        s("right-up", 0.05f, 20, 0),         s("boost-right", 0.1f, 100, 0),
        s("right-down", 0.05f, 20, 20),      sw("rotation-swoop", 0.3f, 0, 2),
        sw("boost-down", 0.5f, -1.5f, 2),    sw("boost-down", 0.27f, 1, 1.5f),
        sw("boost-down", 0.5f, -1.5f, 2),    sw("boost-down", 0.27f, 1, 1.5f),
        sw("boost-down", 0.5f, -1.5f, 2),    s("right-down", 0.05f, 20, 20),
        sw("rotation-swoop", 0.3f, 1.5f, 0), s("right-up", 0.05f, 20, -20),
        sw("fly-left", 0.5f, -1, -1),        sw("fly-right", 0.8f, 1.5f, -2),
        sw("fly-left", 0.5f, -1, -1),        sw("fly-right", 0.8f, 1.5f, -2),
        sw("fly-left", 0.5f, -1, -1),        last("boost-up"),
    };
}

// 17 steps, with long moves at 1, 2 and 13 to 15. The two swoops at 2 and 13 drop 10 widths
// together, and the last two flights climb 6 of them.
RouteTable path4() {
    return {
        s("left-up", 0.05f, -20, -20),
        sw("rotation-swoop", 0.3f, -2, 0),
        sw("rotation-swoop", 0.9f, 0, 7),
        s("boost-down", 0.1f, 0, 74),
        s("right-down", 0.05f, 20, 20),
        s("boost-right", 0.1f, 20, 20),
        s("right-up", 0.05f, 20, -20),
        s("boost-up", 0.1f, 0, -74),
        s("right-up", 0.05f, 20, -20),
        s("boost-right", 0.1f, 0, -20),
        s("right-down", 0.05f, 20, 20),
        s("boost-down", 0.1f, 0, 20),
        s("left-down", 0.05f, -20, 20),
        sw("rotation-swoop", 0.4f, 0, 3),
        sw("fly-right", 1.f, 2, -2.5f),
        sw("fly-left", 1.2f, -2.5f, -3.5f),
        last("boost-up"),
    };
}

// 40 steps, the longest table. Steps 1, 3, 5 and 7 carry it 10 widths down, then 30 short steps
// wind down and back up, and step 38 crosses 4 widths to the right. No long move climbs, so the
// return covers most of the height.
RouteTable path5() {
    return {
        s("left-up", 0.05f, -20, -20),    sw("boost-left", 0.3f, -2, 0),
        s("left-down", 0.05f, -20, 20),   sw("rotation-swoop", 0.9f, 0, 7),
        s("right-down", 0.05f, 20, 20),   sw("rotation-swoop", 0.4f, 2, 0),
        s("right-down", 0.05f, 20, 20),   sw("boost-down", 0.3f, 0, 3),
        s("left-down", 0.05f, -20, 20),   s("boost-left", 0.1f, -74, 0),
        s("left-down", 0.05f, -20, 20),   s("boost-down", 0.1f, 0, 74),
        s("right-down", 0.05f, 20, 20),   s("boost-right", 0.1f, 74, 0),
        s("right-down", 0.05f, 20, 20),   s("boost-down", 0.1f, 0, 74),
        s("left-down", 0.05f, -20, 20),   s("boost-left", 0.1f, -100, 0),
        s("left-down", 0.05f, -20, 20),   s("boost-down", 0.1f, 0, 74),
        s("right-down", 0.05f, 20, 20),   s("boost-right", 0.1f, 100, 0),
        s("right-up", 0.05f, 20, -20),    s("boost-up", 0.1f, 0, -74),
        s("left-up", 0.05f, -20, -20),    s("boost-left", 0.1f, -74, 0),
        s("left-up", 0.05f, -20, -20),    s("boost-up", 0.1f, 0, -100),
        s("right-up", 0.05f, 20, -20),    s("boost-right", 0.1f, 74, 0),
        s("right-up", 0.05f, 20, -20),    s("boost-up", 0.1f, 0, -100),
        s("left-up", 0.05f, -20, -20),    s("boost-left", 0.1f, -100, 0),
        s("left-up", 0.05f, -20, -20),    s("boost-up", 0.1f, 0, -74),
        s("right-up", 0.05f, 20, -20),    s("boost-right", 0.1f, 100, 0),
        sw("rotation-swoop", 0.4f, 4, 0), last("boost-up"),
    };
}

// 33 steps, with long moves at 1, 3, 11, 15, 19, 23, 27 and 31. Before step 31 the long moves add
// up to 12 widths down (9 + 4 - 2 + 2 - 2 + 1); its climb of 11 leaves one width for the return.
RouteTable path6() {
    return {
        s("left-up", 0.05f, -20, -20),    sw("rotation-swoop", 0.4f, -2, 0), s("left-down", 0.05f, -20, 20),
        sw("rotation-swoop", 1.3f, 0, 9), s("right-down", 0.05f, 20, 20),    s("boost-right", 0.1f, 74, 0),
        s("right-up", 0.05f, 20, -20),    s("boost-up", 0.1f, 0, -100),      s("right-up", 0.05f, 20, -20),
        s("boost-right", 0.1f, 74, 0),    s("right-down", 0.05f, 20, 20),    sw("rotation-swoop", 0.4f, 0, 4),
        s("right-down", 0.05f, 20, 20),   s("boost-right", 0.1f, 74, 0),     s("right-up", 0.05f, 20, -20),
        sw("boost-up", 0.4f, 0, -2),      s("right-up", 0.05f, 20, -20),     s("boost-right", 0.1f, 74, 0),
        s("right-down", 0.05f, 20, 20),   sw("rotation-swoop", 0.2f, 0, 2),  s("right-down", 0.05f, 20, 20),
        s("boost-right", 0.1f, 74, 0),    s("right-up", 0.05f, 20, -20),     sw("boost-up", 0.2f, 0, -2),
        s("right-up", 0.05f, 20, -20),    s("boost-right", 0.1f, 74, 0),     s("right-down", 0.05f, 20, 20),
        sw("boost-down", 0.1f, 0, 1),     s("right-down", 0.05f, 20, 20),    s("boost-right", 0.1f, 74, 0),
        s("right-up", 0.05f, 20, -20),    sw("boost-up", 1.2f, 0, -11),      last("rotation-swoop"),
    };
}

// 36 steps. After a drop of 8 widths, steps 1 to 14 form a staircase down to the right in fixed
// units; the other long moves are 22, 33 and 34, the last two climbing 6 widths.
RouteTable path7() {
    return {
        sw("rotation-swoop", 1.3f, 0, 8), s("right-down", 0.05f, 20, 20),  s("boost-right", 0.1f, 74, 0),
        s("right-down", 0.05f, 20, 20),   s("boost-down", 0.1f, 0, 74),    s("right-down", 0.05f, 20, 20),
        s("boost-right", 0.1f, 74, 0),    s("right-down", 0.05f, 20, 20),  s("boost-down", 0.1f, 0, 74),
        s("right-down", 0.05f, 20, 20),   s("boost-right", 0.1f, 74, 0),   s("right-down", 0.05f, 20, 20),
        s("boost-down", 0.1f, 0, 74),     s("right-down", 0.05f, 20, 20),  s("boost-right", 0.1f, 74, 0),
        s("right-up", 0.05f, 20, -20),    s("boost-up", 0.1f, 0, -74),     s("left-up", 0.05f, -20, -20),
        s("boost-left", 0.1f, -74, 0),    s("left-down", 0.05f, -20, 20),  s("boost-down", 0.1f, 0, 74),
        s("right-down", 0.05f, 20, 20),   sw("boost-right", 0.1f, 1, 0),   s("right-up", 0.05f, 20, -20),
        s("boost-up", 0.1f, 0, -74),      s("right-up", 0.05f, 20, -20),   s("boost-right", 0.1f, 74, 0),
        s("right-down", 0.05f, 20, 20),   s("boost-down", 0.1f, 0, 74),    s("right-down", 0.05f, 20, 20),
        s("boost-right", 0.1f, 74, 0),    s("right-up", 0.05f, 20, -20),   s("boost-up", 0.1f, 0, -74),
        sw("fly-left", 0.8f, -3.5f, -4),  sw("fly-right", 0.3f, 1.5f, -2), last("fly-left"),
    };
}

const std::array<RouteTablePtr, PhoenixPaths::COUNT>& shared() {
    // Slot n - 1 holds path n, so the order here is the numbering. A larger `COUNT` without a
    // matching entry would still compile and leave a null pointer in the array.
    static const std::array<RouteTablePtr, PhoenixPaths::COUNT> tables = {
        std::make_shared<const RouteTable>(path1()), std::make_shared<const RouteTable>(path2()),
        std::make_shared<const RouteTable>(path3()), std::make_shared<const RouteTable>(path4()),
        std::make_shared<const RouteTable>(path5()), std::make_shared<const RouteTable>(path6()),
        std::make_shared<const RouteTable>(path7()),
    };
    return tables;
}

// Runs before the index is formed, since 0 would turn into a huge unsigned slot number. The
// message spells out the 7, so it has to change together with `COUNT`.
void checkNumber(int n) {
    if (n < 1 || n > PhoenixPaths::COUNT)
        throw std::out_of_range("phoenix attack path " + std::to_string(n) + ": the paths are 1 to 7");
}

} // namespace

const RouteTablePtr& PhoenixPaths::path(int n) {
    checkNumber(n);
    return shared()[static_cast<std::size_t>(n - 1)];
}

RouteTablePtr PhoenixPaths::path(int n, const Variant& variant) {
    // A copy by value: the shared table stays as it is for the enemies that fly it. The inner call
    // also checks `n`.
    RouteTable table = *path(n);
    for (const Multiple& m : variant.multiples) {
        // One variant lists changes for several paths; those for other paths are passed over here.
        if (m.path != n)
            continue;
        // The last entry is excluded because it has no move to change: path 1 has 32 steps, so 0
        // to 30 are accepted.
        if (m.step < 0 || m.step >= static_cast<int>(table.size()) - 1)
            throw std::out_of_range("phoenix attack path " + std::to_string(n) + " has no moving step " +
                                    std::to_string(m.step));
        RouteAxis& axis =
            m.onX ? table[static_cast<std::size_t>(m.step)].x : table[static_cast<std::size_t>(m.step)].y;
        // Only this axis changes; look, time and the other axis stay. A change of path 1, step 3
        // to 7 widths therefore covers 7 instead of 9 in the same 1.6 seconds. If two changes name
        // the same step and axis, the later one holds.
        axis = m.widths == 0.f ? route::none() : W(m.widths);
    }
    // Done after the multiples, so their step numbers and the check above refer to the shared
    // table's length. The ending may have several steps and must bring its own return, since the
    // shared one goes with the removed step.
    if (!variant.ending.empty()) {
        table.pop_back();
        for (const RouteStep& end : variant.ending)
            table.push_back(end);
    }
    return std::make_shared<const RouteTable>(std::move(table));
}
