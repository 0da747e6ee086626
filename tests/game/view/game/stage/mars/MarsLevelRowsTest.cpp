// The settings rows of the six Mars levels against their tables: the squadron rows, the bezier
// entries, the column squadrons, the state scores and the meteor shower of level 3.
// (The level ids, the routing and the pools every row must have are the rules of
// PlanetRowsContractTest, over every planet.)
#include "game/view/game/stage/mars/MarsLevelRows.h"
#include "game/model/ModelLocator.h"
#include "game/view/game/stage/PlanetDescriptor.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

using mars::MarsLevelRows;
using Pass = ColumnPass::Kind;
using Map = MarsLevelRows::Map;

namespace {

// Compares the settings rows of the Mars levels with tables of expected values written out here;
// no level is built and no frame is played. Each test walks its own table, finds the squadron or
// pass a row names, and checks the fields one by one under a trace that names the row. The tables
// are filled by position, so a field added to or moved within one of the row structs shifts the
// values after it. Squadron 1 keeps some of its settings in the level's row and later squadrons
// keep theirs in their own, and the lookups here follow that split.
int members(const Map& map) {
    int n = 0;
    for (const auto& row : map)
        n += std::accumulate(row.begin(), row.end(), 0);
    return n;
}

enum class Opening { Stand, Bezier, Column };

// A squadron with neither row stands in formation from the start. The bezier row is asked first,
// so it would win if both were set.
Opening openingOf(const SquadronSpec& s) {
    return s.bezier ? Opening::Bezier : s.column ? Opening::Column : Opening::Stand;
}

/// One squadron of one level's row.
struct SquadRow {
    const SquadronLevelSettings* s;
    int index;
    const char* kind;
    std::size_t rows, cols;
    // The sum of the map's cells, not their number: level 1's map has 6 * 9 = 54 cells but 12
    // members.
    int members;
    float colSpacing;
    Opening opening;
    float borderRight, borderLeft; ///< units beyond the edges (unused for columns)
    double legBase, firstLeg;
    int period, after, extraCalls, guardStep, attack, otherAttack; ///< the squadron's separations
    bool lone;
    bool scoresNothing;
};

// Squadron 1's separation is stored with the level, that of a later squadron in its own spec.
// Reading the spec for squadron 1 would compare a rule that the level's row does not carry there.
const SeparationRule& separationOf(const SquadronLevelSettings& s, const SquadronSpec& sq) {
    return sq.index == 1 ? s.separation : sq.separation;
}

} // namespace

TEST(MarsRows, SquadronsMatchTheirTables) {
    const auto& L1 = MarsLevelRows::level1();
    const auto& L2 = MarsLevelRows::level2();
    const auto& L4 = MarsLevelRows::level4();
    const auto& L5 = MarsLevelRows::level5();
    const auto& L6 = MarsLevelRows::level6();
    // The value is 1 / 1.5, about 0.667. Written as a quotient, it matches the rows' spacing to
    // float precision, which a rounded decimal might not.
    const float third = 1.f / 1.5f;
    // Level 3 is absent because it is a meteor shower with settings of another type. In the column
    // rows the zeros for borders and legs are fillers that are not compared; the zero for the
    // period is compared and means no separations.
    const SquadRow rows[] = {
        {&L1, 1, "Warrior_1", 6, 9, 12, 1.f, Opening::Stand, 300,  -300, 4.0,
         2.0, 4, 0,           1, 0, 1,  2,   true,           false},
        {&L2, 1, "Warrior_2", 7, 11, 11,   .5f,  Opening::Bezier, 300, -300, 3.5, 2.0, 3,
         8,   1, 0,           3, 0,  true, false},
        {&L2, 2, "Warrior_1", 5, 5, 9,    1.f,  Opening::Bezier, 200, -200, 6.0, 2.0, 4,
         15,  1, 0,           1, 2, true, false},
        {&L4, 1, "Warrior_2", 19, 2, 10, .5f, Opening::Column, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, true},
        {&L4, 2, "Warrior_1", 19, 2, 10, .5f, Opening::Column, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, true},
        {&L5, 1, "Warrior_1", 5, 11, 11, third, Opening::Stand, 300,  -300, 3.5,
         1.0, 3, 0,           2, 1,  1,  2,     true,           false},
        {&L5, 2, "Warrior_2", 19, 2, 10, .5f, Opening::Column, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, true},
        {&L6, 1, "Warrior_1", 10, 11, 20,   third, Opening::Bezier, 100, -100, 3.5, 1.0, 3,
         10,  2, 1,           1,  2,  true, false},
        {&L6, 2, "Warrior_2", 19, 2, 10, 1.f, Opening::Column, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, true},
    };
    for (const SquadRow& r : rows) {
        SCOPED_TRACE(r.s->levelId + " squadron " + std::to_string(r.index));
        // The squadron is found by its index field, not by its place in the list. If none matches,
        // the pointer stays null and the assertion ends the whole test before it is used.
        const SquadronSpec* sq = nullptr;
        for (const auto& candidate : r.s->squadrons)
            if (candidate.index == r.index)
                sq = &candidate;
        ASSERT_TRUE(sq);
        EXPECT_EQ(sq->kind, r.kind);
        ASSERT_EQ(sq->map.size(), r.rows);
        for (const auto& cells : sq->map)
            EXPECT_EQ(cells.size(), r.cols);
        EXPECT_EQ(members(sq->map), r.members);
        EXPECT_FLOAT_EQ(sq->colSpacing, r.colSpacing);
        EXPECT_FLOAT_EQ(sq->rowSpacing, 0.5f);
        EXPECT_EQ(openingOf(*sq), r.opening);
        EXPECT_EQ(sq->killScore == KillScore::None, r.scoresNothing);
        const SeparationRule& sep = separationOf(*r.s, *sq);
        EXPECT_EQ(sep.period, r.period);
        // A column flies passes instead of patrolling, so the checks after this block do not apply
        // to it. `continue` is needed here, or the filler zeros would be compared with patrol and
        // attack values.
        if (r.opening == Opening::Column) {
            EXPECT_FALSE(sq->hasSeparateContainer);
            EXPECT_FLOAT_EQ(sq->controlShiftUnits, 0.f) << "columns are not lifted";
            EXPECT_FLOAT_EQ(sq->startY.H, 1.f) << "built below the screen";
            continue;
        }
        EXPECT_FLOAT_EQ(sq->patrol.borderRightUnits, r.borderRight);
        EXPECT_FLOAT_EQ(sq->patrol.borderLeftUnits, r.borderLeft);
        EXPECT_DOUBLE_EQ(sq->patrol.legBase, r.legBase);
        EXPECT_DOUBLE_EQ(sq->patrol.firstLegTime, r.firstLeg);
        EXPECT_FLOAT_EQ(sq->controlShiftUnits, -100.f);
        EXPECT_EQ(sep.after, r.after);
        EXPECT_EQ(sep.extraCalls, r.extraCalls);
        EXPECT_EQ(sep.extraGuardStep, r.guardStep);
        EXPECT_EQ(sep.guard, CallGuard::EveryCall) << "each call needs more than one in formation";
        EXPECT_EQ(sep.call, SeparationCall::PathPerAttacker) << "each attacker draws its own path";
        EXPECT_EQ(sep.attack, r.attack);
        EXPECT_EQ(sep.otherAttack, r.otherAttack);
        // The chance matters only where there is a second attack to choose. Level 2's squadron 1
        // has attack 3 and no other, so its chance is not looked at.
        if (r.otherAttack) {
            EXPECT_DOUBLE_EQ(sep.attackChance, 0.4) << "the dive with chance 0.4, else the loop run";
        }
        // The same split as in `separationOf`: the flag for squadron 1 is in the level's row, the
        // flag for a later squadron in its spec.
        EXPECT_EQ(r.index == 1 ? r.s->loneMemberFires : sq->loneMemberFires, r.lone);
    }
    // Level 2's squadrons depart from the engine in their patrols.
    const SquadronSpec& above = L2.squadrons[0];
    // Both are taken by position, the first entry being squadron 1 and the second squadron 2. They
    // set out in opposite directions and from heights 600 units apart, 300 and 900.
    const SquadronSpec& left = L2.squadrons[1];
    EXPECT_EQ(above.patrol.course, PatrolCourse::LeftFirst);
    EXPECT_EQ(left.patrol.course, PatrolCourse::RightFirst);
    EXPECT_FLOAT_EQ(above.startY.u, 300.f);
    EXPECT_FLOAT_EQ(left.startY.u, 900.f);
    EXPECT_FLOAT_EQ(left.respawnX.cw, -0.5f) << "squadron 2 is respawned centred by its width";
    EXPECT_FLOAT_EQ(above.respawnX.bx, -0.5f) << "squadron 1 on what remains";
    // These values are specific to squadron 2 and are therefore not columns of the table above.
    // The floor of 3.0 is half its leg base of 6.0.
    EXPECT_DOUBLE_EQ(left.patrol.legFloor, 3.0);
    EXPECT_DOUBLE_EQ(left.patrol.firstLegShot, 0.5);
    EXPECT_DOUBLE_EQ(left.patrol.legShot, 0.3);
    EXPECT_DOUBLE_EQ(left.patrol.legShotDelayMin, 1.0);
    EXPECT_DOUBLE_EQ(left.patrol.legShotDelayMax, 4.0);
    EXPECT_TRUE(left.patrol.shotsIncludeAttackers);
    EXPECT_FLOAT_EQ(MarsLevelRows::level1().squadrons[0].startY.u, 265.f);
    EXPECT_FLOAT_EQ(L5.squadrons[0].startY.u, 400.f);
    EXPECT_FLOAT_EQ(L6.squadrons[0].startY.u, 400.f);
}

TEST(MarsRows, LevelsMatchTheirTables) {
    struct Row {
        const SquadronLevelSettings* s;
        const char* id;
        int enemies;
        // One number stands for three chain times, because the second and third follow the first
        // by 34 and 68 s.
        int chainA; ///< 0: no chains
        int rampageSeconds;
        bool markBullet;
        std::vector<std::pair<std::string, unsigned>> firstPools;
        std::vector<std::pair<std::string, unsigned>> secondPools;
    };
    // The bullets share the first pool group with squadron 1's enemies in all five levels, always
    // 20 of them.
    const std::pair<std::string, unsigned> bullets{"Bullet_Warrior", 20};
    // The enemy numbers are the sums of the maps: 11 + 9 = 20 in level 2, 11 + 10 = 21 in level 5,
    // 20 + 10 = 30 in level 6. The pools are no smaller than their squadrons, and in level 6 both
    // are exactly as large, so a member added to either map needs a larger pool.
    const Row rows[] = {
        {&MarsLevelRows::level1(), "Mars Level 1", 12, 24, 12, true, {{"Warrior_1", 20}, bullets}, {}},
        {&MarsLevelRows::level2(),
         "Mars Level 2",
         20,
         26,
         25,
         false,
         {{"Warrior_2", 20}, bullets},
         {{"Warrior_1", 20}}},
        {&MarsLevelRows::level4(),
         "Mars Level 4",
         20,
         0,
         15,
         true,
         {{"Warrior_2", 20}, bullets},
         {{"Warrior_1", 20}}},
        {&MarsLevelRows::level5(),
         "Mars Level 5",
         21,
         24,
         20,
         false,
         {{"Warrior_1", 20}, bullets},
         {{"Warrior_2", 10}}},
        {&MarsLevelRows::level6(),
         "Mars Level 6",
         30,
         24,
         15,
         false,
         {{"Warrior_1", 20}, bullets},
         {{"Warrior_2", 10}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        const SquadronLevelSettings& s = *r.s;
        EXPECT_DOUBLE_EQ(s.fireInterval, 0.5);
        EXPECT_EQ(s.enemiesNumber, r.enemies);
        // The total is counted from the maps and compared with the stated number. If the stated
        // number were higher than the total, the kills could never reach it.
        int total = 0;
        for (const auto& sq : s.squadrons)
            total += members(sq.map);
        EXPECT_EQ(total, r.enemies) << "every member must die";
        ASSERT_GE(s.pools.size(), 1u);
        // The guard of a group is the kind of its first pool, the enemy and not the bullet.
        EXPECT_EQ(s.pools[0].guard, r.firstPools[0].first);
        EXPECT_EQ(s.pools[0].pools, r.firstPools);
        if (!r.secondPools.empty()) {
            ASSERT_EQ(s.pools.size(), 2u);
            EXPECT_EQ(s.pools[1].guard, r.secondPools[0].first);
            EXPECT_EQ(s.pools[1].pools, r.secondPools);
        }
        // A first chain at 24 s puts the others at 58 and 92 s; level 2's 26 gives 60 and 94.
        // Level 4 consists of columns alone and must have no chain at all.
        if (r.chainA) {
            ASSERT_EQ(s.chains.size(), 3u);
            EXPECT_EQ(s.chains[0].second, r.chainA);
            EXPECT_EQ(s.chains[1].second, r.chainA + 34);
            EXPECT_EQ(s.chains[2].second, r.chainA + 68);
            // Addresses are compared, so the entry has to point at the shared chain itself and an
            // equal copy would not do.
            EXPECT_EQ(s.chains[0].chain, &SquadronChains::chainA());
            EXPECT_EQ(s.chains[1].chain, &SquadronChains::chainB());
            for (const auto& c : s.chains) {
                EXPECT_EQ(c.squadron, 1);
                EXPECT_EQ(c.looks->front(), "rotation-swoop");
            }
        } else {
            EXPECT_TRUE(s.chains.empty());
        }
        EXPECT_EQ(s.rampage.maxSeconds, r.rampageSeconds);
        EXPECT_EQ(s.rampage.points, 200);
        EXPECT_EQ(s.markBullet, r.markBullet);
    }
    EXPECT_EQ(MarsLevelRows::level2().bonusPopupShell, "SHELL_2");
    // The order differs between levels and decides what is drawn over what, so both kinds are
    // pinned, here and for level 5 below.
    EXPECT_EQ(MarsLevelRows::level2().containerOrder, ContainerOrder::SquadronBySquadron)
        << "squadron 2's formation above squadron 1's attackers";
    EXPECT_EQ(MarsLevelRows::level5().containerOrder, ContainerOrder::FormationsFirst);
    EXPECT_TRUE(MarsLevelRows::level1().bonusPopupShell.empty());
}

TEST(MarsRows, StateScores) {
    struct Case {
        const SquadronLevelSettings* s;
        int squadron;
        const char* state;
        int points;
        bool bonus;
    };
    const auto& L2 = MarsLevelRows::level2();
    // Level 2 shows why a squadron may need its own table: a kill in "spawn" is worth 300 in
    // squadron 1 and 250 in squadron 2. The bonus mark is separate from the points, as 120 for
    // "rotation-swoop" carries none.
    const Case cases[] = {
        {&MarsLevelRows::level1(), 1, "rotation-swoop", 100, false},
        {&MarsLevelRows::level1(), 1, "boost-right", 40, false},
        {&MarsLevelRows::level1(), 1, "spawn", 40, false},
        {&MarsLevelRows::level1(), 1, "fly-right", 40, false},
        {&L2, 1, "spawn", 300, true},
        {&L2, 1, "fly-left", 300, true},
        {&L2, 1, "rotation-swoop", 120, false},
        {&L2, 1, "boost-up", 40, false},
        {&L2, 1, "patrol-left", 60, false},
        {&L2, 2, "spawn", 250, true},
        {&L2, 2, "rotation-swoop", 100, false},
        {&L2, 2, "boost-left", 40, false},
        {&L2, 2, "patrol-right", 40, false},
        {&MarsLevelRows::level5(), 1, "rotation-swoop", 100, false},
        {&MarsLevelRows::level6(), 1, "spawn", 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s->levelId + " squadron " + std::to_string(c.squadron) + " " + c.state);
        // Squadrons are numbered from 1 and the list from 0, so this relies on the specs standing
        // in the order of their numbers.
        const SquadronSpec& sq = c.s->squadrons[static_cast<std::size_t>(c.squadron - 1)];
        // A squadron that scores by its own table is read from its spec, otherwise the level's
        // table applies. Asking the wrong one would give another squadron's points.
        const StateScore& table = sq.killScore == KillScore::Own ? sq.score : c.s->stateScore;
        EXPECT_EQ(table.pointsFor(c.state), c.points);
        EXPECT_EQ(table.isBonus(c.state), c.bonus);
    }
}

TEST(MarsRows, BezierEntries) {
    struct Row {
        const SquadronSpec* sq;
        const char* name;
        // The start offset and the return shift further down are independent values. They cancel
        // in two rows, -1500 with 1500 and -1900 with 1900, but level 2's squadron 1 pairs -900
        // with 700.
        float offX, offY;
        BezierOffset c1, c2;
        double duration, step, curviness, resolution;
        float shiftX, shiftY;
        // The last two are fields of the squadron's spec, not of its bezier row. They can differ:
        // level 2's squadron 2 opens after 6 s but after 4 s when respawned.
        double patrolDelay, startCall, respawnCall;
    };
    const auto& L2 = MarsLevelRows::level2();
    const auto& L6 = MarsLevelRows::level6();
    const Row rows[] = {
        {&L2.squadrons[0],
         "level 2 squadron 1",
         0,
         -900,
         {250, 500, -1, 1},
         {500, 300, 1, -1},
         4,
         0.5,
         2.7,
         20,
         0,
         700,
         6,
         0.1,
         0.1},
        {&L2.squadrons[1],
         "level 2 squadron 2",
         -1500,
         0,
         {250, 200, -1, 1},
         {500, 100, -1, -1},
         5,
         0.8,
         2.7,
         10,
         1500,
         0,
         6,
         6,
         4},
        {&L6.squadrons[0],
         "level 6 squadron 1",
         0,
         -1900,
         {250, 500, -1, 1},
         {500, 300, 1, -1},
         2,
         0.5,
         1.7,
         6,
         0,
         1900,
         3,
         0.1,
         0.1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(r.sq->bezier);
        const BezierEntryRow& b = *r.sq->bezier;
        EXPECT_FLOAT_EQ(b.startOffsetX, r.offX);
        EXPECT_FLOAT_EQ(b.startOffsetY, r.offY);
        EXPECT_EQ(b.buildLook, "invisible");
        // Both control points go through the same four checks: the largest distances in x and y,
        // then the sign of each.
        for (auto [got, want] : {std::pair{b.control1, r.c1}, std::pair{b.control2, r.c2}}) {
            EXPECT_EQ(got.xMax, want.xMax);
            EXPECT_EQ(got.yMax, want.yMax);
            EXPECT_EQ(got.xSign, want.xSign);
            EXPECT_EQ(got.ySign, want.ySign);
        }
        EXPECT_DOUBLE_EQ(b.duration, r.duration);
        EXPECT_DOUBLE_EQ(b.delayStep, r.step);
        EXPECT_DOUBLE_EQ(b.curviness, r.curviness);
        EXPECT_DOUBLE_EQ(b.timeResolution, r.resolution);
        EXPECT_FLOAT_EQ(b.returnShiftX, r.shiftX);
        EXPECT_FLOAT_EQ(b.returnShiftY, r.shiftY);
        EXPECT_DOUBLE_EQ(b.patrolDelay, r.patrolDelay);
        EXPECT_DOUBLE_EQ(r.sq->openingDelay, r.startCall);
        EXPECT_DOUBLE_EQ(r.sq->respawnOpeningDelay, r.respawnCall);
    }
}

TEST(MarsRows, ColumnSquadrons) {
    struct Row {
        const SquadronSpec* sq;
        const char* name;
        const Map* map;
        // With .25 and -2 the column is built two member widths left of the first quarter of the
        // screen; with .75 and 0 it is built exactly at the third quarter.
        float buildW, buildMembers; ///< built at W x buildW + buildMembers member widths
        std::vector<Pass> passes;
        int first, firstAfterRespawn;
        double firstDelayMax;
    };
    const auto& L4 = MarsLevelRows::level4();
    const auto& L5 = MarsLevelRows::level5();
    const auto& L6 = MarsLevelRows::level6();
    const Row rows[] = {
        {&L4.squadrons[0],
         "level 4 squadron 1",
         &MarsLevelRows::leftFirstColumn(),
         .25f,
         -2.f,
         {Pass::Up, Pass::Dive},
         0,
         0,
         2.0},
        {&L4.squadrons[1],
         "level 4 squadron 2",
         &MarsLevelRows::rightFirstColumn(),
         .75f,
         0.f,
         {Pass::Up, Pass::Dive},
         0,
         0,
         4.0},
        {&L5.squadrons[1],
         "level 5 squadron 2",
         &MarsLevelRows::rightFirstColumn(),
         .75f,
         0.f,
         {Pass::Dive, Pass::Up},
         0,
         1,
         3.0},
        {&L6.squadrons[1],
         "level 6 squadron 2",
         &MarsLevelRows::rightFirstColumn(),
         .75f,
         0.f,
         {Pass::RightDown, Pass::LeftDown},
         0,
         0,
         3.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(r.sq->column);
        const ColumnSquadronRow& c = *r.sq->column;
        EXPECT_EQ(r.sq->map, *r.map);
        EXPECT_FLOAT_EQ(r.sq->startX.W, r.buildW);
        EXPECT_FLOAT_EQ(r.sq->startX.mw, r.buildMembers);
        EXPECT_FLOAT_EQ(r.sq->respawnX.W, r.buildW);
        // The sizes must agree before the loop, which indexes the expected passes by the position
        // of the actual ones.
        ASSERT_EQ(c.passes.size(), r.passes.size());
        for (std::size_t i = 0; i < c.passes.size(); ++i)
            EXPECT_EQ(c.passes[i].kind, r.passes[i]);
        EXPECT_EQ(c.firstPass, r.first);
        // In level 5 the two differ: the column opens with pass 0, the dive, but begins with pass
        // 1, the climb, after a respawn.
        EXPECT_EQ(c.firstPassAfterRespawn, r.firstAfterRespawn);
        EXPECT_DOUBLE_EQ(c.firstDelayMax, r.firstDelayMax);
        // Passes with no waiting time of their own are left out. Level 6's have 0 for both limits
        // and last 3 s, so the comparison would fail for them. For level 4's first climb it reads
        // 3.0 <= 4.
        for (const ColumnPass& p : c.passes)
            if (p.nextMax > 0.0) {
                EXPECT_LE(p.duration, p.nextMin) << "a column's passes never overlap";
            }
    }
    // The passes' own values, table by table.
    struct PassRow {
        const ColumnPass* p;
        const char* name;
        double duration, shot, shotMin, shotMax, nextMin, nextMax;
        // The index of the pass that follows. Levels 4 and 6 alternate between 0 and 1. In level 5
        // both lead to 0, so the climb comes up only as the first pass after a respawn and dives
        // follow it.
        int next;
    };
    const auto& p4a = L4.squadrons[0].column->passes;
    const auto& p4b = L4.squadrons[1].column->passes;
    const auto& p5 = L5.squadrons[1].column->passes;
    const auto& p6 = L6.squadrons[1].column->passes;
    const PassRow passes[] = {
        {&p4a[0], "L4 s1 up", 3.0, 0.5, 1, 4, 4, 7, 1},     {&p4a[1], "L4 s1 dive", 2.7, 0.4, 1, 4, 4, 7, 0},
        {&p4b[0], "L4 s2 up", 3.5, 0.4, 1, 5, 5, 8, 1},     {&p4b[1], "L4 s2 dive", 3.0, 0.3, 1, 5, 5, 8, 0},
        {&p5[0], "L5 dive", 2.7, 0.1, 1, 4, 4, 7, 0},       {&p5[1], "L5 up", 4.0, 0.5, 1, 4, 5, 8, 0},
        {&p6[0], "L6 right-down", 3.0, 0.3, 0, 2, 0, 0, 1}, {&p6[1], "L6 left-down", 3.0, 0.3, 0, 2, 0, 0, 0},
    };
    for (const PassRow& r : passes) {
        SCOPED_TRACE(r.name);
        EXPECT_DOUBLE_EQ(r.p->duration, r.duration);
        EXPECT_DOUBLE_EQ(r.p->shotChance, r.shot);
        EXPECT_DOUBLE_EQ(r.p->shotDelayMin, r.shotMin);
        EXPECT_DOUBLE_EQ(r.p->shotDelayMax, r.shotMax);
        EXPECT_DOUBLE_EQ(r.p->nextMin, r.nextMin);
        EXPECT_DOUBLE_EQ(r.p->nextMax, r.nextMax);
        EXPECT_EQ(r.p->next, r.next);
    }
    // The climb is flown one member width left of the quarter line, while the squadron is built
    // two widths left of it, so the two places are checked separately.
    EXPECT_FLOAT_EQ(p4a[0].x.W, .25f);
    EXPECT_FLOAT_EQ(p4a[0].x.mw, -1.f);
    EXPECT_FLOAT_EQ(p4b[0].x.W, .75f);
    EXPECT_TRUE(p5[0].diveFromTop) << "level 5's column dives from just above the top";
    EXPECT_FALSE(p4a[1].diveFromTop);
    // Half of level 5's climbs take the other place, .25 of the width less two member widths,
    // which is where level 4's squadron 1 is built.
    EXPECT_DOUBLE_EQ(p5[1].altXChance, 0.5);
    EXPECT_FLOAT_EQ(p5[1].altX.W, .25f);
    EXPECT_FLOAT_EQ(p5[1].altX.mw, -2.f);
    // The two maps: ten members, one in every even row, alternating from the named side.
    for (const Map* map : {&MarsLevelRows::leftFirstColumn(), &MarsLevelRows::rightFirstColumn()}) {
        EXPECT_EQ(members(*map), 10);
        // The odd rows, 1 to 17, are empty and keep a gap between members; the ten even rows, 0 to
        // 18, hold one each, 19 rows in all.
        for (std::size_t row = 1; row < map->size(); row += 2)
            EXPECT_EQ((*map)[row], (std::vector<int>{0, 0}));
    }
    EXPECT_EQ(MarsLevelRows::leftFirstColumn()[0], (std::vector<int>{1, 0}));
    EXPECT_EQ(MarsLevelRows::leftFirstColumn()[2], (std::vector<int>{0, 1}));
    EXPECT_EQ(MarsLevelRows::rightFirstColumn()[0], (std::vector<int>{0, 1}));
    // Row 18 holds the tenth member, and with sides alternating it stands opposite the first:
    // right in row 0, left in row 18.
    EXPECT_EQ(MarsLevelRows::rightFirstColumn()[18], (std::vector<int>{1, 0}));
}

TEST(MarsRows, LevelThreeIsTheShowerWithMarsValues) {
    const MeteorShowerSettings& m = MarsLevelRows::level3();
    EXPECT_DOUBLE_EQ(m.fireInterval, 0.5);
    EXPECT_EQ(m.enemiesNumber, 100);
    EXPECT_EQ(m.meteoriteKind, "Meteorite");
    // The pool is far smaller than the 100 enemies stated above, so it does not hold an object for
    // each of them.
    EXPECT_EQ(m.meteoritePool, 16u);
    // The seconds are in order: the last spawn at 15, the rampage at 18, the completion at 19. A
    // change to one has to keep that sequence.
    EXPECT_EQ(m.lastSpawnSecond, 15);
    EXPECT_EQ(m.rampageSecond, 18);
    EXPECT_EQ(m.rampageKills, 25);
    EXPECT_EQ(m.rampagePoints, 200);
    EXPECT_EQ(m.completionSecond, 19);
    EXPECT_EQ(m.fallbackAfter, 25);
    EXPECT_EQ(m.normalPoints, 50);
    EXPECT_EQ(m.bonusPoints, 120);
    EXPECT_EQ(m.bonusShell, "SHELL_2");
}
