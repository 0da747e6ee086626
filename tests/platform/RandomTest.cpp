/*
 * Checks seeded random draws for repeatability, bounds, evenness and separation of the two shared
 * generators. Each test fixes its seed, so the statistical tolerances judge the same draws on
 * every run. The range tests walk a table of bounds and build a fresh generator per case, so no
 * case depends on draws made by an earlier one.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using platform::Random;

TEST(Random, SameSeedGivesSameDrawsAndReseedingRestarts) {
    Random a(42), b(42);
    std::vector<double> first;
    for (int i = 0; i < 100; ++i) {
        // Three kinds of draw are mixed in one loop, so a and b stay in step only if each kind
        // advances both generators alike.
        first.push_back(a.fraction());
        EXPECT_EQ(first.back(), b.fraction());
        EXPECT_EQ(a.intRange(0, 100), b.intRange(0, 100));
        EXPECT_EQ(a.boolean(0.3), b.boolean(0.3));
    }
    Random c(43);
    EXPECT_NE(c.fraction(), first[0]);
    a.seed(42);
    EXPECT_EQ(a.fraction(), first[0]);
}

TEST(Random, FractionStaysInHalfOpenUnitInterval) {
    Random r(1);
    // The limits start at the wrong ends so the first draw replaces both: 0.4 gives lo 0.4 and hi
    // 0.4.
    double lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        double f = r.fraction();
        ASSERT_GE(f, 0.0);
        ASSERT_LT(f, 1.0);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_LT(lo, 0.001);
    EXPECT_GT(hi, 0.999);
}

TEST(Random, FloatRangeAcceptsBoundsInEitherOrder) {
    struct Case {
        double a, b;
    };
    for (Case c : std::vector<Case>{{0.5, 3}, {4, 6}, {-100, 200}, {700, 250}, {3, -3}, {1e-9, 2e-9}}) {
        Random r(7);
        const double lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        bool nearLo = false, nearHi = false;
        for (int i = 0; i < 20000; ++i) {
            double v = r.floatRange(c.a, c.b);
            ASSERT_GE(v, lo) << c.a << ".." << c.b;
            ASSERT_LE(v, hi) << c.a << ".." << c.b;
            // The excluded bound is the second argument, not the larger one: for {700, 250} it is
            // 250, while 700 is allowed.
            ASSERT_NE(v, c.b) << "the second bound is excluded";
            // The bands are 1% of the width, so they also suit tiny ranges: {-100, 200} needs a
            // draw below -97 and one above 197.
            nearLo |= v - lo < (hi - lo) * 0.01;
            nearHi |= hi - v < (hi - lo) * 0.01;
        }
        EXPECT_TRUE(nearLo && nearHi) << c.a << ".." << c.b;
    }
    Random r(1);
    // With equal bounds the exclusion gives way, since 2.5 is the only value there is to return.
    EXPECT_EQ(r.floatRange(2.5, 2.5), 2.5);
}

TEST(Random, IntRangeIncludesBothEndsEvenly) {
    struct Case {
        int a, b;
    };
    for (Case c : std::vector<Case>{{10, 19}, {0, 100}, {19, 10}, {-3, 3}, {5, 5}}) {
        Random r(99);
        std::map<int, int> counts;
        const int draws = 200000;
        for (int i = 0; i < draws; ++i)
            ++counts[r.intRange(c.a, c.b)];
        const int lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        // Only drawn values become keys, so the count plus the two end checks prove there are no
        // gaps: {-3, 3} needs 7 keys.
        ASSERT_EQ(static_cast<int>(counts.size()), hi - lo + 1) << c.a << ".." << c.b;
        EXPECT_EQ(counts.begin()->first, lo);
        EXPECT_EQ(counts.rbegin()->first, hi);
        // For {0, 100} this is 200000 / 101, about 1980, so each value may stray by about 198.
        const double expected = static_cast<double>(draws) / (hi - lo + 1);
        for (auto [value, n] : counts)
            EXPECT_NEAR(n, expected, expected * 0.1) << value;
    }
    Random r(3);
    for (int i = 0; i < 1000; ++i) {
        int v = r.intRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        (void)v; // the full span must neither overflow nor hang
    }
}

TEST(Random, BooleanFollowsItsChance) {
    Random r(5);
    for (double chance : {0.0, 0.3, 0.5, 1.0}) {
        int hits = 0;
        for (int i = 0; i < 100000; ++i)
            hits += r.boolean(chance);
        EXPECT_NEAR(hits / 100000.0, chance, 0.01) << chance;
    }
}

TEST(Random, SharedGeneratorsAreSeededTogetherButDrawApart) {
    Random::seedShared(1234);
    std::vector<double> game;
    for (int i = 0; i < 10; ++i)
        game.push_back(Random::game().fraction());
    Random::seedShared(1234);
    for (int i = 0; i < 50; ++i)
        Random::runtime().fraction(); // id strings must not shift the game's draws
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Random::game().fraction(), game[i]);
    // Both generators have just been seeded from the same number, yet their first draws must
    // differ.
    Random::seedShared(1234);
    EXPECT_NE(Random::runtime().fraction(), game[0]);
}
