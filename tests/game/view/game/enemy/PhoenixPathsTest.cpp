// The seven phoenix attack paths as data: each path's steps, time before the return, net move
// (fixed units and multiples of the flying class's width counted apart), its firing looks and its
// last look; every step cancels the enemy's running tweens; a variant changes multiples and the end.
#include "game/view/game/enemy/PhoenixPaths.h"

#include "game/view/game/stage/RouteBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

// Sums over one path. The time and the moves leave out the last step, while the two look counts
// take it in. Index 0 of each pair is x, index 1 is y.
struct Totals {
    double time = 0;
    float units[2] = {0, 0};  ///< x, y in design units
    float widths[2] = {0, 0}; ///< x, y in multiples of WIDTH
    int swoops = 0, boostRights = 0;
};

// Adds one axis of a step to slot `i` (0 for x, 1 for y). An ASSERT failing here leaves only this
// function, so that axis goes uncounted while `totals` carries on with the rest of the table.
void add(const RouteAxis& axis, Totals& t, int i) {
    if (axis.kind == RouteAxis::Kind::None)
        return;
    ASSERT_EQ(axis.kind, RouteAxis::Kind::Offset);
    // Equal ends make the amount a fixed one, which is why the sums below can read `min` alone.
    ASSERT_EQ(axis.amount.min, axis.amount.max) << "no step draws a move";
    ASSERT_FALSE(axis.amount.randomSign);
    ASSERT_NE(axis.amount.min, 0.f) << "an axis that does not move is not tweened";
    if (axis.amount.unit == RouteAmount::Unit::Units)
        t.units[i] += axis.amount.min;
    else if (axis.amount.unit == RouteAmount::Unit::KindWidth)
        t.widths[i] += axis.amount.min;
    else
        ADD_FAILURE() << "moves are units or multiples of the class width";
}

// Checks each step before the last while summing it. It returns a value, so it can use only
// EXPECT: gtest's ASSERT macros need a void function.
Totals totals(const RouteTable& table) {
    Totals t;
    // Stops before the last step, which has no time and hands over to the return. Writing `i + 1
    // <` keeps an empty table from wrapping the unsigned size.
    for (std::size_t i = 0; i + 1 < table.size(); ++i) {
        const RouteStep& s = table[i];
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(s.time.kind, RouteTime::Kind::Constant);
        EXPECT_EQ(s.next.kind, RouteNext::Kind::Following);
        EXPECT_EQ(s.fire.chance, 0.f) << "shots come from the fire-on-state rule alone";
        EXPECT_FALSE(s.hasAlternative);
        t.time += s.time.a;
        add(s.x, t, 0);
        add(s.y, t, 1);
    }
    // Runs over the whole table because the last look counts too: path 2 has two swoops, one in
    // step 0 and one in its last step.
    for (const RouteStep& s : table) {
        t.swoops += s.look == "rotation-swoop" ? 1 : 0;
        t.boostRights += s.look == "boost-right" ? 1 : 0;
    }
    return t;
}

} // namespace

TEST(PhoenixPaths, EachPathsStepsTimeNetMoveAndLooks) {
    struct Row {
        int path;
        std::size_t steps;
        double seconds;
        float dxUnits, dxWidths, dyUnits, dyWidths;
        int swoops, boostRights;
        const char* lastLook;
    };
    // The step count includes the last step. Units and widths add up to one move: path 4 nets 60
    // units to the right and 2.5 widths to the left.
    const Row rows[] = {
        {1, 32, 4.73, -76, -2, 0, 9, 0, 3, "boost-up"},
        {2, 33, 6.1, 54, 4, -74, 3, 2, 4, "rotation-swoop"},
        {3, 18, 6.04, 180, -1, 20, 4, 2, 1, "boost-up"},
        {4, 17, 4.6, 60, -2.5f, 20, 4, 3, 2, "boost-up"},
        {5, 40, 4.75, -20, 4, -106, 10, 3, 4, "boost-up"},
        {6, 33, 5.8, 758, -2, -100, 1, 5, 7, "rotation-swoop"},
        {7, 36, 4.8, 610, -1, 268, 2, 1, 7, "fly-left"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("path " + std::to_string(r.path));
        // The result of `path` is dropped at the end of this line, so the reference relies on the
        // table being held elsewhere.
        const RouteTable& t = *PhoenixPaths::path(r.path);
        ASSERT_EQ(t.size(), r.steps);
        const Totals sum = totals(t);
        // Up to 39 step times are added (path 5), so rounding needs a tolerance.
        EXPECT_NEAR(sum.time, r.seconds, 1e-4);
        EXPECT_FLOAT_EQ(sum.units[0], r.dxUnits);
        EXPECT_FLOAT_EQ(sum.widths[0], r.dxWidths);
        EXPECT_FLOAT_EQ(sum.units[1], r.dyUnits);
        EXPECT_FLOAT_EQ(sum.widths[1], r.dyWidths);
        EXPECT_EQ(sum.swoops, r.swoops);
        EXPECT_EQ(sum.boostRights, r.boostRights);
        const RouteStep& last = t.back();
        EXPECT_EQ(last.look, r.lastLook);
        EXPECT_EQ(last.time.kind, RouteTime::Kind::None);
        EXPECT_EQ(last.next.kind, RouteNext::Kind::ReturnToSquadron);
        // One phoenix never flies two paths: every step, the first included, cancels first.
        EXPECT_TRUE(std::all_of(t.begin(), t.end(), [](const RouteStep& s) { return s.cancel; }));
    }
}

// The rows the tables get easily wrong: looks that do not match their move, and kept looks.
TEST(PhoenixPaths, OddRowsStandAsWritten) {
    const RouteTable& p2 = *PhoenixPaths::path(2);
    EXPECT_EQ(p2[1].look, "") << "the swoop of step 0 plays on";
    EXPECT_EQ(p2[2].look, "");
    // This step alone goes 8 widths down. The path nets 3, so its other steps take 5 back up.
    EXPECT_EQ(p2[2].y.amount.unit, RouteAmount::Unit::KindWidth);
    EXPECT_FLOAT_EQ(p2[2].y.amount.min, 8.f);
    EXPECT_EQ(p2[19].look, "boost-down");
    EXPECT_FLOAT_EQ(p2[19].x.amount.min, -20.f);
    EXPECT_EQ(p2[19].y.kind, RouteAxis::Kind::None);
    EXPECT_EQ(p2[25].look, "boost-left");
    EXPECT_EQ(p2[25].x.kind, RouteAxis::Kind::None);
    // Equals the path's whole net y in units, so its other unit moves along y cancel out.
    EXPECT_FLOAT_EQ(p2[25].y.amount.min, -74.f);
    const RouteTable& p3 = *PhoenixPaths::path(3);
    EXPECT_EQ(p3[0].look, "right-up");
    EXPECT_EQ(p3[0].y.kind, RouteAxis::Kind::None) << "step 0 of path 3 moves only to the right";
    const RouteTable& p4 = *PhoenixPaths::path(4);
    EXPECT_EQ(p4[5].look, "boost-right");
    EXPECT_FLOAT_EQ(p4[5].y.amount.min, 20.f);
    EXPECT_EQ(p4[9].look, "boost-right");
    EXPECT_EQ(p4[9].x.kind, RouteAxis::Kind::None);
    const RouteTable& p1 = *PhoenixPaths::path(1);
    // One step takes 1.6 s of the path's 4.73 s and makes its whole net y of 9 widths.
    EXPECT_FLOAT_EQ(p1[3].time.a, 1.6f);
    EXPECT_FLOAT_EQ(p1[3].y.amount.min, 9.f);
    EXPECT_EQ(p1[3].y.amount.unit, RouteAmount::Unit::KindWidth);
}

TEST(PhoenixPaths, AVariantChangesMultiplesAndTheEnd) {
    PhoenixPaths::Variant v;
    // Each entry gives path, step counted from 0, and new multiple; the trailing `true` picks x
    // instead of y. A path takes only its own entries, so one variant serves all the paths.
    v.multiples = {{1, 3, 7.f}, {2, 2, 7.f}, {5, 38, 3.f, true}};
    v.ending = {
        route::step("boost-down", route::secs(2.f), route::none(), route::offset(route::screenHeights(1)))
            .thenPark()};
    for (int n = 1; n <= PhoenixPaths::COUNT; ++n) {
        SCOPED_TRACE(n);
        const auto shared = PhoenixPaths::path(n);
        const auto changed = PhoenixPaths::path(n, v);
        ASSERT_EQ(changed->size(), shared->size()) << "the end replaces the last step";
        EXPECT_EQ(changed->back().look, "boost-down");
        EXPECT_EQ(changed->back().next.kind, RouteNext::Kind::Park);
        // The step before the end keeps its look, so the replacement reaches no further back than
        // one step.
        EXPECT_EQ(changed->at(changed->size() - 2).look, shared->at(shared->size() - 2).look);
    }
    EXPECT_FLOAT_EQ(PhoenixPaths::path(1, v)->at(3).y.amount.min, 7.f);
    EXPECT_FLOAT_EQ(PhoenixPaths::path(2, v)->at(2).y.amount.min, 7.f);
    EXPECT_FLOAT_EQ(PhoenixPaths::path(5, v)->at(38).x.amount.min, 3.f);
    // Fetched again after the variants were built: had one edited the shared table in place, this
    // would read 7.
    EXPECT_FLOAT_EQ(PhoenixPaths::path(1)->at(3).y.amount.min, 9.f) << "the shared table stays";
    // Without an end of its own the variant keeps the return.
    PhoenixPaths::Variant only;
    only.multiples = {{1, 3, 7.f}};
    EXPECT_EQ(PhoenixPaths::path(1, only)->back().next.kind, RouteNext::Kind::ReturnToSquadron);

    // Paths count from 1, so 0 and 8 lie just outside the range.
    EXPECT_THROW(PhoenixPaths::path(0), std::out_of_range);
    EXPECT_THROW(PhoenixPaths::path(8), std::out_of_range);
    PhoenixPaths::Variant bad;
    // Path 3 has 18 steps, so step 17 exists; the throw comes from its having no move to change,
    // not from the index.
    bad.multiples = {{3, 17, 1.f}};
    EXPECT_THROW(PhoenixPaths::path(3, bad), std::out_of_range) << "the last step does not move";
}
