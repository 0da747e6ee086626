// The phoenix paths as Uranus's phoenix-path warriors fly them: every path ends in the final
// dive in place of the return, nothing else changes for Warrior_4, and Warrior_5's 25 shortened
// vertical moves land on the steps the table names (looks and old multiples checked).
#include "game/view/game/enemy/uranus/UranusPaths.h"

#include <gtest/gtest.h>

#include <cmath>

using uranus::UranusPaths;

namespace {

// Exact float comparison: the values are expected to be carried over unchanged, so even a tiny
// difference counts as another axis. Both ends of the amount's range must agree.
bool sameAxis(const RouteAxis& a, const RouteAxis& b) {
    return a.kind == b.kind && a.amount.unit == b.amount.unit && a.amount.min == b.amount.min &&
           a.amount.max == b.amount.max;
}

// Of the time it compares the kind and `a`, of the follow-up the kind; look, both axes and
// `cancel` must match as well.
bool sameStep(const RouteStep& a, const RouteStep& b) {
    return a.look == b.look && a.time.kind == b.time.kind && a.time.a == b.time.a && sameAxis(a.x, b.x) &&
           sameAxis(a.y, b.y) && a.next.kind == b.next.kind && a.cancel == b.cancel;
}

// `path` counts from 1 like PhoenixPaths::path(), while `step` is an index from 0 into that path's
// table: {7, 0, ...} is the very first step of the seventh path.
struct Shortened {
    int path, step;
    const char* look;
    float before, after; // multiples of WIDTH on the y axis
};

// Warrior_5's table: path, step, the step's look, its dy in the shared tables and for Warrior_5.
const Shortened kShortened[] = {
    {1, 3, "boost-down", 9, 5},         {2, 2, "", 8, 4},
    {2, 3, "boost-down", 3, 2},         {2, 31, "boost-up", -8, -4},
    {3, 3, "rotation-swoop", 2, 1},     {3, 4, "boost-down", 2, 1},
    {3, 6, "boost-down", 2, 1},         {3, 8, "boost-down", 2, 1},
    {3, 13, "fly-right", -2, -1},       {3, 15, "fly-right", -2, -1},
    {4, 2, "rotation-swoop", 7, 3},     {4, 13, "rotation-swoop", 3, 2},
    {4, 14, "fly-right", -2.5f, -1.5f}, {4, 15, "fly-left", -3.5f, -1.5f},
    {5, 3, "rotation-swoop", 7, 3},     {5, 7, "boost-down", 3, 2},
    {6, 3, "rotation-swoop", 9, 4},     {6, 11, "rotation-swoop", 4, 2},
    {6, 15, "boost-up", -2, -1},        {6, 19, "rotation-swoop", 2, 1},
    {6, 23, "boost-up", -2, -1},        {6, 31, "boost-up", -11, -5},
    {7, 0, "rotation-swoop", 8, 4},     {7, 33, "fly-left", -4, -2},
    {7, 34, "fly-right", -2, -1},
};

} // namespace

TEST(UranusPaths, EveryPathEndsInTheFinalDiveAndWarrior4ChangesNothingElse) {
    // The dive is pinned down field by field first, because the loop below uses it as the
    // yardstick for the end of every table.
    const RouteStep dive = UranusPaths::finalDive();
    EXPECT_EQ(dive.look, "boost-down");
    EXPECT_EQ(dive.time.kind, RouteTime::Kind::Constant);
    EXPECT_FLOAT_EQ(dive.time.a, 2.f);
    EXPECT_EQ(dive.x.kind, RouteAxis::Kind::None);
    EXPECT_EQ(dive.y.kind, RouteAxis::Kind::Offset);
    EXPECT_EQ(dive.y.amount.unit, RouteAmount::Unit::ScreenHeight);
    EXPECT_FLOAT_EQ(dive.y.amount.min, 1.f);
    EXPECT_EQ(dive.next.kind, RouteNext::Kind::Park);
    EXPECT_TRUE(dive.cancel);
    // path() takes the number n itself, but warrior4() and warrior5() are indexed from 0, hence n
    // - 1.
    for (int n = 1; n <= PhoenixPaths::COUNT; ++n) {
        SCOPED_TRACE(n);
        const RouteTable& shared = *PhoenixPaths::path(n);
        for (const auto& table : {UranusPaths::warrior4()[n - 1], UranusPaths::warrior5()[n - 1]}) {
            // Asserted before any indexing: the dive must replace the last shared step rather than
            // be added after it, and the step loop below relies on equal lengths.
            ASSERT_EQ(table->size(), shared.size());
            EXPECT_TRUE(sameStep(table->back(), dive));
        }
        const RouteTable& w4 = *UranusPaths::warrior4()[n - 1];
        // Stops one short of the end, since the last step is the replaced one.
        for (std::size_t i = 0; i + 1 < shared.size(); ++i)
            EXPECT_TRUE(sameStep(w4[i], shared[i])) << "step " << i;
    }
}

TEST(UranusPaths, Warrior5ShortensTheTwentyFiveNamedVerticalMovesOnly) {
    // With equal counts, and every step outside kShortened required to match Warrior_4, an extra
    // row on either side shows up.
    ASSERT_EQ(UranusPaths::warrior5Multiples().size(), std::size(kShortened));
    for (int n = 1; n <= PhoenixPaths::COUNT; ++n) {
        SCOPED_TRACE(n);
        const RouteTable& w4 = *UranusPaths::warrior4()[n - 1];
        const RouteTable& w5 = *UranusPaths::warrior5()[n - 1];
        for (std::size_t i = 0; i < w4.size(); ++i) {
            const Shortened* row = nullptr;
            for (const Shortened& s : kShortened)
                if (s.path == n && s.step == static_cast<int>(i))
                    row = &s;
            // A step without a row must equal Warrior_4's, which includes the final dive both
            // tables end in.
            if (!row) {
                EXPECT_TRUE(sameStep(w5[i], w4[i])) << "step " << i;
                continue;
            }
            SCOPED_TRACE(i);
            EXPECT_EQ(w4[i].look, row->look);
            EXPECT_EQ(w4[i].y.amount.unit, RouteAmount::Unit::KindWidth);
            // For path 1, step 3 this expects 9 widths for Warrior_4 and 5 for Warrior_5. The sign
            // is kept: path 4, step 14 goes from -2.5 to -1.5.
            EXPECT_FLOAT_EQ(w4[i].y.amount.min, row->before);
            EXPECT_EQ(w5[i].y.amount.unit, RouteAmount::Unit::KindWidth);
            EXPECT_FLOAT_EQ(w5[i].y.amount.min, row->after);
            // The upper end is checked too, so the shortened move has no random spread left in it.
            EXPECT_FLOAT_EQ(w5[i].y.amount.max, row->after);
            EXPECT_EQ(w5[i].look, w4[i].look);
            // The time stays while the distance shrinks, so a shortened move is flown slower: path
            // 7, step 0 covers 4 widths in the time Warrior_4 takes for 8.
            EXPECT_FLOAT_EQ(w5[i].time.a, w4[i].time.a);
            EXPECT_TRUE(sameAxis(w5[i].x, w4[i].x)) << "the sideways moves stay";
        }
    }
}
