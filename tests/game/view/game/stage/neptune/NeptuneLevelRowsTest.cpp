// The settings rows of Neptune's squadron levels against their tables: maps and entry groups,
// placement, openings and entries, patrol borders and leg rules, separations (level 5's escorts
// too), scores, rampage and pools.
// (The level ids, the routing and the pools every row must have are the rules of
// PlanetRowsContractTest, over every planet.)
#include "game/view/game/stage/neptune/NeptuneLevelRows.h"
#include "game/view/game/stage/neptune/Level5Row.h"

#include "game/model/ModelLocator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using neptune::Level5Row;
using neptune::NeptuneLevelRows;
using Map = NeptuneLevelRows::Map;
using ML = ModelLocator;

namespace {

/// How many cells hold each value.
std::map<int, int> cells(const Map& map) {
    // Empty cells (0) are skipped, so the counts add up to the members of the squadron: level 4's
    // 5 + 4 + 4 + 5 gives its 18 enemies. A group with no cell has no key, so comparing whole maps
    // also catches a stray group number.
    std::map<int, int> n;
    for (const auto& row : map)
        for (int c : row)
            if (c != 0)
                ++n[c];
    return n;
}

using Pools = std::vector<PoolRequest>;

// Two lists match only if their requests stand in the same order, each with an equal guard and
// equal pools. The answer is a bare yes or no, so a failure does not tell which request differs.
bool samePools(const Pools& a, const Pools& b) {
    // Must come before the loop, which indexes b by the size of a.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].guard != b[i].guard || a[i].pools != b[i].pools)
            return false;
    return true;
}

} // namespace

// Runs one list of checks over levels 1 to 4, with the differing values in a table and the shared
// ones written straight into the loop. What belongs to a single level, such as its entry paths or
// a second squadron, is checked in the tests below.
TEST(NeptuneRows, SquadronLevelsMatchTheirTables) {
    // The rows below fill these fields by position, so a field added, moved or removed here needs
    // the same change in each of the four rows.
    struct Row {
        const SquadronLevelSettings* s;
        const char* id;
        // Counts the whole level, not squadron 1 alone: level 3 has 39, its 30 Warrior_3 and 9
        // Warrior_1.
        int enemies;
        Pools pools;
        std::size_t squadrons;
        // squadron 1
        const char* kind;
        std::size_t rows, cols;
        // Entry group number to count of members, in the form cells() returns.
        std::map<int, int> groups;
        // y is expected both at the start and after a lost ship. border is the right patrol border
        // in units; the left one is expected at its negative, so 600 stands for -600 to 600.
        float colSpacing, y, border;
        const char* firstLook;
        // Whether squadron 1 flies in along line paths. Levels 1 and 4 do, and their points are
        // checked in tests of their own.
        bool lines;
        // separations: period, after, extra calls, which calls look at the formation
        int period, after, extra;
        CallGuard guard;
        int attackMax;
        bool lone;
        int rampageSeconds;
    };
    const Row rows[] = {
        {&NeptuneLevelRows::level1(),
         "Neptune Level 1",
         16,
         {{"Warrior_1", {{"Warrior_1", 16}, {"Bullet_Warrior", 30}}}},
         1,
         "Warrior_1",
         8,
         9,
         {{1, 8}, {2, 8}},
         0.5f,
         400.f,
         600.f,
         "invisible",
         true,
         2,
         10,
         1,
         CallGuard::EveryCall,
         0,
         true,
         50},
        {&NeptuneLevelRows::level2(),
         "Neptune Level 2",
         30,
         {{"Warrior_2", {{"Warrior_2", 30}, {"Bullet_Warrior", 40}}}},
         1,
         "Warrior_2",
         13,
         11,
         {{1, 30}},
         1.f,
         365.f,
         500.f,
         "spawn",
         false,
         3,
         0,
         3,
         CallGuard::ExtraCalls,
         7,
         true,
         40},
        {&NeptuneLevelRows::level3(),
         "Neptune Level 3",
         39,
         {{"Warrior_3", {{"Warrior_3", 30}, {"Bullet_Warrior", 40}}},
          {"Warrior_1", {{"Warrior_1", 9}, {"Bullet_Warrior", 30}}}},
         2,
         "Warrior_3",
         13,
         11,
         {{1, 30}},
         1.f,
         160.f,
         300.f,
         "spawn",
         false,
         3,
         0,
         3,
         CallGuard::None,
         7,
         false,
         40},
        {&NeptuneLevelRows::level4(),
         "Neptune Level 4",
         18,
         {{"Warrior_4", {{"Warrior_4", 18}, {"Bullet_Warrior", 40}}}},
         1,
         "Warrior_4",
         10,
         11,
         {{1, 5}, {2, 4}, {3, 4}, {4, 5}},
         1.f,
         265.f,
         300.f,
         "invisible",
         true,
         3,
         7,
         5,
         CallGuard::None,
         7,
         false,
         40},
    };
    for (const Row& r : rows) {
        // Names the level in each failure message. The ASSERTs in this loop leave the whole test,
        // so after one of them fails the levels further down the table are not checked.
        SCOPED_TRACE(r.id);
        const SquadronLevelSettings& s = *r.s;
        EXPECT_DOUBLE_EQ(s.fireInterval, 0.5);
        EXPECT_EQ(s.enemiesNumber, r.enemies);
        EXPECT_TRUE(samePools(s.pools, r.pools));
        // Fatal on a mismatch, because the next line reads the first squadron and an empty list
        // has none.
        ASSERT_EQ(s.squadrons.size(), r.squadrons);
        const SquadronSpec& q = s.squadrons[0];
        EXPECT_EQ(q.index, 1);
        EXPECT_EQ(q.kind, r.kind);
        // Fatal too, so that the width check and the cell count below work on a map of the
        // expected height.
        ASSERT_EQ(q.map.size(), r.rows);
        for (const auto& line : q.map)
            EXPECT_EQ(line.size(), r.cols);
        EXPECT_EQ(cells(q.map), r.groups) << "members (by entry group) in the map";
        EXPECT_FLOAT_EQ(q.colSpacing, r.colSpacing);
        EXPECT_FLOAT_EQ(q.rowSpacing, 0.5f);
        EXPECT_FLOAT_EQ(q.startY.u, r.y);
        EXPECT_FLOAT_EQ(q.respawnY.u, r.y);
        EXPECT_FLOAT_EQ(q.controlShiftUnits, -100.f);
        EXPECT_EQ(q.firstLook, r.firstLook);
        EXPECT_EQ(q.lines.has_value(), r.lines);
        EXPECT_FALSE(q.bezier);
        EXPECT_DOUBLE_EQ(q.openingDelay, 0.1);
        EXPECT_FLOAT_EQ(q.patrol.borderRightUnits, r.border);
        EXPECT_FLOAT_EQ(q.patrol.borderLeftUnits, -r.border);
        EXPECT_DOUBLE_EQ(q.patrol.legFloor, 2.0);
        // The condition picks out level 1 alone: it has line entries and 16 enemies, so its base
        // is 3.0. Level 4 has line entries too, but 18 enemies, and so takes 4.0 like levels 2 and
        // 3.
        EXPECT_DOUBLE_EQ(q.patrol.legBase, r.lines && r.enemies == 16 ? 3.0 : 4.0);
        EXPECT_DOUBLE_EQ(q.patrol.fewTime, 3.0);
        EXPECT_EQ(q.patrol.fewCount, 2);
        EXPECT_EQ(q.rebuild, Rebuild::KillsLeftOutFirst) << "the first k cells go before the placing";
        EXPECT_EQ(s.separation.period, r.period);
        EXPECT_EQ(s.separation.after, r.after);
        EXPECT_EQ(s.separation.extraCalls, r.extra);
        EXPECT_DOUBLE_EQ(s.separation.extraChance, 0.5);
        EXPECT_EQ(s.separation.guard, r.guard);
        EXPECT_EQ(s.separation.extraGuardStep, 0);
        EXPECT_EQ(s.separation.attack, 1);
        EXPECT_EQ(s.separation.attackMax, r.attackMax);
        EXPECT_EQ(s.separation.call, SeparationCall::PathPerCallSendingEachOnce)
            << "one path per call; a member drawn twice goes once";
        EXPECT_EQ(s.loneMemberFires, r.lone);
        EXPECT_TRUE(s.chains.empty());
        EXPECT_EQ(s.rampage.maxSeconds, r.rampageSeconds);
        EXPECT_EQ(s.rampage.points, 600);
        EXPECT_EQ(s.bonusPopupShell, "SHELL_2");
    }
}

TEST(NeptuneRows, TheBirdsOfLevelOneEnterInTwoGroupsAndZigzag) {
    const SquadronLevelSettings& s = NeptuneLevelRows::level1();
    const SquadronSpec& q = s.squadrons[0];
    const Map& m = q.map;
    // Group 1 the right half and the bottom centre, group 2 the left half.
    for (std::size_t r = 0; r < m.size(); ++r)
        for (std::size_t c = 0; c < m[r].size(); ++c)
            if (m[r][c] != 0) {
                // The condition as a whole chooses the group: (6, 8) lies right of column 4 and
                // gives 1, (5, 3) gives 2, and (7, 4), the bottom centre, gives 1 although its
                // column is not past 4.
                EXPECT_EQ(m[r][c], c > 4 || (r == 7 && c == 4) ? 1 : 2) << r << "," << c;
            }
    ASSERT_TRUE(q.lines);
    const LineEntryRow& in = *q.lines;
    ASSERT_EQ(in.groups.size(), 2u);
    EXPECT_EQ(in.groups[0].group, 1);
    EXPECT_EQ(in.groups[1].group, 2);
    // From the right: (W + w, H/2 - h), (W - w, H/2 - h), (W - w, H/4); from the left the mirror at -w, 2w.
    struct P {
        // Factors of one point: x = xW * W + xw * w and y = yH * H + yh * h, with W and H the
        // screen's size and w and h the bird's. So {1, -1, 0.5, -1} is the point (W - w, H/2 - h).
        float xW, xw, yH, yh;
    };
    const P right[] = {{1, 1, 0.5f, -1}, {1, -1, 0.5f, -1}, {1, -1, 0.25f, 0}};
    const P left[] = {{0, -1, 0.5f, -1}, {0, 2, 0.5f, -1}, {0, 2, 0.25f, 0}};
    for (int g = 0; g < 2; ++g) {
        // Fatal, since the loop below reads three points by index.
        ASSERT_EQ(in.groups[g].points.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const LinePoint& p = in.groups[g].points[i];
            const P& want = g == 0 ? right[i] : left[i];
            EXPECT_FLOAT_EQ(p.xW, want.xW);
            EXPECT_FLOAT_EQ(p.xw, want.xw);
            EXPECT_FLOAT_EQ(p.yH, want.yH);
            EXPECT_FLOAT_EQ(p.yh, want.yh);
            // The two fixed unit terms are read as one sum, which is 0 when neither is set: these
            // points follow only the sizes of screen and bird.
            EXPECT_FLOAT_EQ(p.xu + p.yu, 0.f);
        }
    }
    // The last of a group's 8 birds, k = 7, waits 7 * 0.8 = 5.6 s and flies 2.0 + 7 * 0.4 = 4.8 s.
    // That makes 10.4 s, the time by which NeptuneLevelsTest.cpp expects every bird on its slot,
    // so a change to these three values moves that limit too.
    EXPECT_DOUBLE_EQ(in.delayStep, 0.8);
    EXPECT_DOUBLE_EQ(in.durationBase, 2.0);
    EXPECT_DOUBLE_EQ(in.durationStep, 0.4);
    EXPECT_DOUBLE_EQ(in.patrolDelay, 5.0);
    EXPECT_TRUE(in.onRespawn) << "the entries play again after a lost ship";
    EXPECT_EQ(q.patrol.course, PatrolCourse::Zigzag);
    // The formation starts at 400 units, so the smallest drop takes it to 400 + 400 = 800, the
    // depth NeptuneLevelsTest.cpp waits for. The climb then ends at 400, the starting height.
    EXPECT_FLOAT_EQ(q.patrol.dropMinUnits, 400.f);
    EXPECT_FLOAT_EQ(q.patrol.dropMaxUnits, 800.f);
    EXPECT_FLOAT_EQ(q.patrol.climbToUnits, 400.f);
    EXPECT_DOUBLE_EQ(q.patrol.verticalTime, 0.5);
    EXPECT_TRUE(q.patrol.rightLook.empty() && q.patrol.leftLook.empty() && q.patrol.firstLook.empty())
        << "the birds have no patrol looks";
    EXPECT_DOUBLE_EQ(q.patrol.legShot, 0.1);
    EXPECT_DOUBLE_EQ(q.patrol.legShotDelayMax, 0.0);
    EXPECT_TRUE(q.patrol.shotsIncludeAttackers);
    EXPECT_EQ(q.squadronState, "patrol-normal");
    EXPECT_EQ(q.killScore, KillScore::SelfJudged);
    EXPECT_EQ(q.selfScore.normalPoints, 50);
    EXPECT_EQ(q.selfScore.bonusPoints, 450);
    EXPECT_EQ(q.selfScore.bonus, SelfBonus::ThroughLevel);
    EXPECT_EQ(s.bonusPopupAt, PopupPlace::TopRight);
}

TEST(NeptuneRows, PhoenixScoreAndLevelThreesBirds) {
    const StateScore& score = NeptuneLevelRows::phoenixScore();
    struct Look {
        const char* state;
        int points;
        bool bonus;
    };
    // A kill is priced by the state the enemy is in when hit. Of the states listed, only those
    // worth 200 count as a bonus; the 80, 40 and 20 point ones do not.
    for (const Look l :
         {Look{"fly-right", 200, true}, Look{"fly-left", 200, true}, Look{"spawn", 200, true},
          Look{"rotation-swoop", 80, false}, Look{"boost-right", 40, false}, Look{"boost-down", 40, false},
          Look{"boost-left", 40, false}, Look{"boost-up", 40, false}, Look{"patrol-right", 20, false},
          Look{"down-left", 20, false}, Look{"explosion", 20, false}}) {
        EXPECT_EQ(score.pointsFor(l.state), l.points) << l.state;
        EXPECT_EQ(score.isBonus(l.state), l.bonus) << l.state;
    }
    // Levels 2 and 3 must hold the same bonus states as the shared score, so the looks checked
    // above as bonuses are bonuses in both.
    EXPECT_EQ(NeptuneLevelRows::level2().stateScore.bonusStates, score.bonusStates);
    EXPECT_EQ(NeptuneLevelRows::level3().stateScore.bonusStates, score.bonusStates);

    const SquadronLevelSettings& s = NeptuneLevelRows::level3();
    EXPECT_EQ(s.bonusPopupAt, PopupPlace::TopCentre)
        << "level 3's popup stands at the middle of the top edge";
    // Position 1 in the list is squadron number 2: the index field, not the position, gives the
    // number.
    const SquadronSpec& birds = s.squadrons[1];
    EXPECT_EQ(birds.index, 2);
    EXPECT_EQ(birds.kind, "Warrior_1");
    EXPECT_EQ(cells(birds.map), (std::map<int, int>{{1, 9}}));
    ASSERT_EQ(birds.map.size(), 2u);
    // This row holds five birds, which leaves four of the nine for the second row.
    EXPECT_EQ(birds.map[0], (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(birds.colSpacing, 0.5f);
    EXPECT_FLOAT_EQ(birds.startY.u, 800.f);
    EXPECT_DOUBLE_EQ(birds.openingDelay, 10.0) << "the curve entry at second 10, again after a rebuild";
    // A negative value means no separate delay after a rebuild, so the 10 s above count again from
    // the rebuild. Level 4 sets a delay of its own instead.
    EXPECT_LT(birds.respawnOpeningDelay, 0.0);
    ASSERT_TRUE(birds.bezier);
    const BezierEntryRow& in = *birds.bezier;
    // The two shifts cancel out: a bird waits 2000 units above its slot, and the entry moves its
    // return point down by 2000, back onto the slot. Played twice for one build, the entry would
    // leave that point 2000 units too low.
    EXPECT_FLOAT_EQ(in.startOffsetY, -2000.f);
    EXPECT_FLOAT_EQ(in.returnShiftY, 2000.f);
    EXPECT_EQ(in.buildLook, "spawn");
    // P1 = (sx - [0, 500), sy + [500, 1200)), P2 = (sx + [0, 900), sy - [300, 800)).
    EXPECT_EQ(in.control1.xMax, 500);
    EXPECT_EQ(in.control1.xSign, -1);
    EXPECT_EQ(in.control1.yMin, 500);
    EXPECT_EQ(in.control1.yMax, 1200);
    EXPECT_EQ(in.control1.ySign, 1);
    EXPECT_EQ(in.control2.xMax, 900);
    EXPECT_EQ(in.control2.xSign, 1);
    EXPECT_EQ(in.control2.yMin, 300);
    EXPECT_EQ(in.control2.yMax, 800);
    EXPECT_EQ(in.control2.ySign, -1);
    EXPECT_DOUBLE_EQ(in.duration, 5.0);
    EXPECT_DOUBLE_EQ(in.delayStep, 0.5);
    EXPECT_DOUBLE_EQ(in.curviness, 4.7);
    EXPECT_DOUBLE_EQ(in.timeResolution, 20.0);
    EXPECT_DOUBLE_EQ(in.patrolDelay, 5.0);
    EXPECT_EQ(birds.patrol.borders, PatrolBorders::Entry);
    // The leg time is the base plus the distance to the border in formation widths, rounded to a
    // whole number. With the base of 0.7, a distance of 0.3 widths takes 0.7 s and one of 0.6
    // widths takes 1.7 s.
    EXPECT_EQ(birds.patrol.legTime, LegTime::Rounded);
    EXPECT_DOUBLE_EQ(birds.patrol.legBase, 0.7);
    EXPECT_FLOAT_EQ(birds.patrol.borderRightUnits, 200.f);
    EXPECT_FLOAT_EQ(birds.patrol.borderLeftUnits, -200.f);
    EXPECT_EQ(birds.patrol.course, PatrolCourse::LeftFirst);
    EXPECT_DOUBLE_EQ(birds.patrol.legShot, 0.1);
    EXPECT_TRUE(birds.patrol.shotsIncludeAttackers);
    EXPECT_EQ(birds.killScore, KillScore::SelfJudged);
    EXPECT_EQ(birds.selfScore.normalPoints, 50);
    EXPECT_EQ(birds.selfScore.bonusPoints, 170);
    EXPECT_EQ(birds.selfScore.bonus, SelfBonus::ThroughLevel);
    EXPECT_EQ(birds.separation.period, 0) << "the birds are never sent out";
    EXPECT_FALSE(birds.loneMemberFires);
}

TEST(NeptuneRows, LevelFoursDiamondEntersInTheOrderTwoOneThreeFour) {
    const SquadronSpec& q = NeptuneLevelRows::level4().squadrons[0];
    ASSERT_TRUE(q.lines);
    const LineEntryRow& in = *q.lines;
    ASSERT_EQ(in.groups.size(), 4u);
    // Group numbers in the order of the list. The checks below index by position, so groups[1] and
    // groups[3] are groups 1 and 4, while groups[2] is group 3.
    const int order[] = {2, 1, 3, 4};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(in.groups[i].group, order[i]);
    // Group 3 enters higher: (W + w, 200 - h), (W - w, 200 - h), (W - w, 500 units).
    const auto& high = in.groups[2].points;
    ASSERT_EQ(high.size(), 3u);
    // The height is fixed in units and has no share of the screen's height, hence the 0 for yH
    // below.
    EXPECT_FLOAT_EQ(high[0].yu, 200.f);
    EXPECT_FLOAT_EQ(high[0].yh, -1.f);
    EXPECT_FLOAT_EQ(high[0].yH, 0.f);
    EXPECT_FLOAT_EQ(high[2].yu, 500.f);
    EXPECT_FLOAT_EQ(high[2].xw, -1.f);
    // Groups 1 and 4 fly the same path from the left.
    ASSERT_EQ(in.groups[1].points.size(), in.groups[3].points.size());
    // The sizes were found equal just above, so one index serves both paths.
    for (std::size_t i = 0; i < in.groups[1].points.size(); ++i) {
        EXPECT_FLOAT_EQ(in.groups[1].points[i].xw, in.groups[3].points[i].xw);
        EXPECT_FLOAT_EQ(in.groups[1].points[i].yH, in.groups[3].points[i].yH);
    }
    EXPECT_DOUBLE_EQ(in.patrolDelay, 4.0);
    EXPECT_FALSE(in.onRespawn) << "a rebuilt diamond stays unseen on its slots";
    // Without an entry to wait for, the opening leg starts half a second after the rebuild. It
    // also gives the unseen warriors their first look, the "patrol-right" checked at the end of
    // this test.
    EXPECT_DOUBLE_EQ(q.respawnOpeningDelay, 0.5);
    EXPECT_FLOAT_EQ(q.startX.bw, -0.5f) << "centred by its right edge at the start";
    EXPECT_FLOAT_EQ(q.respawnX.cw, -0.5f) << "centred by its width after a lost ship";
    EXPECT_EQ(q.killScore, KillScore::SelfJudged);
    EXPECT_EQ(q.selfScore.normalPoints, 50);
    EXPECT_EQ(q.patrol.firstLook, "patrol-right");
}

TEST(NeptuneRows, LevelFivesEscortsSeparateFromSecondSixWithoutLooking) {
    const SquadronLevelSettings& s = Level5Row::settings();
    // The level's own rule serves squadron 1, and a period of 0 turns it off. The escorts follow
    // the rule held in their squadron's spec, read below.
    EXPECT_EQ(s.separation.period, 0) << "squadron 1 is not the escorts";
    ASSERT_EQ(s.squadrons.size(), 1u);
    const SquadronSpec& q = s.squadrons[0];
    // The only squadron in the list still carries number 2, and that is the number to pass to
    // calls such as separateFromSquadron.
    EXPECT_EQ(q.index, 2);
    EXPECT_EQ(q.patrol.course, PatrolCourse::LeftFirst) << "the opening step is the diagonal entry";
    const SeparationRule& sep = q.separation;
    // Calls fall on multiples of 3 s that lie past second 4: second 3 is too early, so the first
    // comes at second 6.
    EXPECT_EQ(sep.period, 3);
    EXPECT_EQ(sep.after, 4);
    EXPECT_EQ(sep.extraCalls, 1);
    EXPECT_DOUBLE_EQ(sep.extraChance, 0.5);
    EXPECT_EQ(sep.guard, CallGuard::None);
    EXPECT_EQ(sep.call, SeparationCall::PathPerCallSendingEachOnce);
    EXPECT_EQ(sep.attack, 1);
    EXPECT_EQ(sep.attackMax, 7);
    EXPECT_FALSE(q.loneMemberFires);
}
