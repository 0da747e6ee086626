// The settings rows of the six Jupiter levels against their tables: the phoenix formations, the
// escort, the bird levels with their cycle, and the meteor shower.
// (The level ids, the routing and the pools every row must have are the rules of
// PlanetRowsContractTest, over every planet.)
#include "game/view/game/stage/jupiter/JupiterLevelRows.h"

#include "game/model/ModelLocator.h"
#include "game/view/game/stage/PlanetDescriptor.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

using jupiter::JupiterLevelRows;
using Map = JupiterLevelRows::Map;
using ML = ModelLocator;

namespace {

// Adds up the cell values row by row, so a map {1,0,1},{0,1,0} gives 3 and an empty map gives 0.
// The sum equals the number of members as long as a filled cell holds 1. It says nothing of the
// map's shape, which is why the squadron test also checks the rows and columns.
int members(const Map& map) {
    int n = 0;
    for (const auto& row : map)
        n += std::accumulate(row.begin(), row.end(), 0);
    return n;
}

} // namespace

// Runs one list of checks over the three formation levels. Values that differ between them come
// from the table, while values they share are written as literals in the loop. A shared value that
// changes for one level therefore has to become a new column.
TEST(JupiterRows, SquadronLevelsMatchTheirTables) {
    // The table below fills this struct by position, so a field added, removed or moved here needs
    // the same change in each of the three rows. Neighbouring ints or bools that are swapped would
    // still compile.
    struct Row {
        const SquadronLevelSettings* s;
        const char* id;
        double fireInterval;
        // The level's total, which can differ from the members of the map: level 6 expects 8
        // enemies but 7 members, the boss being the eighth.
        int enemies;
        // Besides being the expected index, this selects where the loop reads the separation,
        // score and lone-member rules: from the level's settings for 1, from the squadron itself
        // otherwise.
        int squadron;
        const char* kind;
        std::size_t rows, cols;
        int members;
        float startY;
        bool placedBeforeRemoval, bordersKept, respawnByWidth;
        double respawnDelay;
        int attack, attackMax;
        int chainA, chainB, chainA2;
        std::vector<std::string> bonusStates;
        int bonus, swoop, boost, other;
        bool endsPass;
        int rampageSeconds;
        // Compared with the first pool entry alone, in order and with sizes. Level 6's second
        // entry is checked after the loop.
        std::vector<std::pair<std::string, unsigned>> firstPools;
    };
    const Row rows[] = {
        {&JupiterLevelRows::level1(),
         "Jupiter Level 1",
         0.5,
         12,
         1,
         "Warrior_1",
         6,
         9,
         12,
         265.f,
         true,
         false,
         false,
         0.5,
         1,
         7,
         24,
         58,
         92,
         {"fly-right", "fly-left"},
         300,
         150,
         40,
         60,
         false,
         13,
         {{"Warrior_1", 20}, {"Bullet_Warrior", 20}}},
        {&JupiterLevelRows::level2(),
         "Jupiter Level 2",
         0.3,
         16,
         1,
         "Warrior_2",
         8,
         11,
         16,
         265.f,
         false,
         false,
         false,
         0.5,
         3,
         0,
         26,
         60,
         94,
         {"fly-right", "fly-left", "spawn"},
         270,
         120,
         40,
         40,
         true,
         12,
         {{"Warrior_2", 20}, {"Bullet_Warrior", 20}}},
        {&JupiterLevelRows::level6(),
         "Jupiter Level 6",
         0.5,
         8,
         2,
         "Warrior_2",
         5,
         11,
         7,
         650.f,
         false,
         true,
         true,
         0.1,
         3,
         0,
         26,
         60,
         94,
         {"fly-right", "fly-left", "spawn"},
         270,
         120,
         40,
         40,
         false,
         18,
         {{"Boss", 1}, {"Bullet_Warrior", 60}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        const SquadronLevelSettings& s = *r.s;
        EXPECT_DOUBLE_EQ(s.fireInterval, r.fireInterval);
        EXPECT_EQ(s.enemiesNumber, r.enemies);
        // An assertion that stops the test, because squadrons[0] is read next. It leaves the whole
        // test body, so the levels after a failing one are not checked in that run.
        ASSERT_EQ(s.squadrons.size(), 1u) << "the boss is the level's own, not a row";
        const SquadronSpec& sq = s.squadrons[0];
        EXPECT_EQ(sq.index, r.squadron);
        EXPECT_EQ(sq.kind, r.kind);
        ASSERT_EQ(sq.map.size(), r.rows);
        for (const auto& cells : sq.map)
            EXPECT_EQ(cells.size(), r.cols);
        EXPECT_EQ(members(sq.map), r.members);
        EXPECT_FLOAT_EQ(sq.colSpacing, 1.f);
        EXPECT_FLOAT_EQ(sq.rowSpacing, 0.5f);
        EXPECT_FLOAT_EQ(sq.startX.W, 0.5f);
        EXPECT_FLOAT_EQ(sq.startX.cw, -0.5f) << "the whole formation centred by its width";
        EXPECT_FLOAT_EQ(sq.startY.u, r.startY);
        EXPECT_FLOAT_EQ(sq.controlShiftUnits, -100.f);
        EXPECT_EQ(sq.rebuild, r.placedBeforeRemoval ? Rebuild::PlacedFirst : Rebuild::KillsLeftOutFirst);
        // The -0.5 factor sits in exactly one of two terms. Level 6 expects -0.5 here and 0 in the
        // next check, levels 1 and 2 the reverse, so the two lines have to change together.
        EXPECT_FLOAT_EQ(sq.respawnX.cw, r.respawnByWidth ? -0.5f : 0.f);
        EXPECT_FLOAT_EQ(sq.respawnX.bx, r.respawnByWidth ? 0.f : -0.5f);
        EXPECT_DOUBLE_EQ(sq.openingDelay, 0.1);
        EXPECT_DOUBLE_EQ(sq.respawnOpeningDelay, r.respawnDelay);
        EXPECT_TRUE(sq.opening.empty());
        EXPECT_FALSE(sq.bezier || sq.column);
        // Borders from the formation, fixed 4.3 s legs, a first leg of 2 s.
        EXPECT_EQ(sq.patrol.borders,
                  r.bordersKept ? PatrolBorders::FormationAtStart : PatrolBorders::Formation);
        EXPECT_FLOAT_EQ(sq.patrol.borderRightUnits, 296.f);
        EXPECT_FLOAT_EQ(sq.patrol.borderLeftUnits, -222.f);
        EXPECT_EQ(sq.patrol.legTime, LegTime::Fixed);
        EXPECT_DOUBLE_EQ(sq.patrol.fixedLegTime, 4.3);
        EXPECT_DOUBLE_EQ(sq.patrol.firstLegTime, 2.0);
        // Levels 1 and 2 keep this rule on the level, level 6 on its squadron 2. The lone-member
        // flag and the score below follow the same choice.
        const SeparationRule& sep = r.squadron == 1 ? s.separation : sq.separation;
        EXPECT_EQ(sep.period, 3);
        EXPECT_EQ(sep.after, 0);
        EXPECT_EQ(sep.extraCalls, 1);
        EXPECT_DOUBLE_EQ(sep.extraChance, 0.5);
        EXPECT_EQ(sep.guard, CallGuard::FirstCall) << "the second call does not look at the container again";
        EXPECT_EQ(sep.call, SeparationCall::PathPerCallSparingLoneOffscreen);
        EXPECT_EQ(sep.attack, r.attack);
        EXPECT_EQ(sep.attackMax, r.attackMax);
        EXPECT_TRUE(r.squadron == 1 ? s.loneMemberFires : sq.loneMemberFires);
        ASSERT_EQ(s.chains.size(), 3u);
        // The three chains start at an even distance of 34: 24, 58, 92 in level 1 and 26, 60, 94
        // in levels 2 and 6.
        EXPECT_EQ(s.chains[0].second, r.chainA);
        EXPECT_EQ(s.chains[1].second, r.chainB);
        EXPECT_EQ(s.chains[2].second, r.chainA2);
        for (const auto& c : s.chains) {
            EXPECT_EQ(c.squadron, r.squadron);
            // Compares addresses, not contents, so a chain has to point at one of these two shared
            // lists; an equal copy would fail. This holds for level 1 as well, although its
            // squadron is of kind Warrior_1.
            EXPECT_EQ(c.looks == &SquadronChains::chainA_Warrior_2() ||
                          c.looks == &SquadronChains::chainB_Warrior_2(),
                      true);
        }
        const StateScore& score = r.squadron == 1 ? s.stateScore : sq.score;
        EXPECT_EQ(score.bonusStates, r.bonusStates);
        // One look stands for each score group. In level 1, "fly-left" is among the bonus states
        // and gives 300, the swoop gives 150, the boost 40, and "patrol-left", which is in none of
        // these groups, the remaining 60.
        EXPECT_EQ(score.pointsFor("fly-left"), r.bonus);
        EXPECT_EQ(score.pointsFor("rotation-swoop"), r.swoop);
        EXPECT_EQ(score.pointsFor("boost-up"), r.boost);
        EXPECT_EQ(score.pointsFor("patrol-left"), r.other);
        EXPECT_EQ(s.bonusPopupShell, "SHELL_2");
        EXPECT_TRUE(s.markBullet);
        EXPECT_EQ(s.completingBullet, r.endsPass ? CompletingBullet::EndsPass : CompletingBullet::PassGoesOn);
        EXPECT_EQ(s.rampage.maxSeconds, r.rampageSeconds);
        EXPECT_EQ(s.rampage.points, 300);
        ASSERT_FALSE(s.pools.empty());
        EXPECT_EQ(s.pools[0].pools, r.firstPools);
    }
    // The first entry of level 6 lists the boss and the bullets but not the formation's birds; the
    // second is guarded by Warrior_2, the kind of its squadron.
    EXPECT_EQ(JupiterLevelRows::level6().pools.size(), 2u);
    EXPECT_EQ(JupiterLevelRows::level6().pools[1].guard, "Warrior_2");
}

TEST(JupiterRows, BirdLevelsMatchTheirTables) {
    using L = BirdLevelSettings::Layout;
    using E = BirdLevelSettings::Entry;
    // Holds what sets levels 3 and 5 apart. The last values of the cycle, bounceMax, sweep and
    // reEntryRefresh, are fed into the expected steps further down.
    struct Row {
        const BirdLevelSettings* s;
        const char* id;
        const char* kind;
        L layout;
        bool afterLossAdds;
        double afterLossMax;
        E entry;
        bool headsRight;
        int bounceMax;
        double sweep;
        bool reEntryRefresh;
        int normal, bonus, rampageSeconds;
        const char* reloadSound;
        int reloadLoops;
        const char* music;
    };
    const Row rows[] = {
        {&JupiterLevelRows::level3(), "Jupiter Level 3", "Warrior_3", L::Diagonal, false, 1.0,
         E::LastOfFullGroupContinues, false, 6, 2.5, false, 80, 300, 11, "darkside", 2, ""},
        {&JupiterLevelRows::level5(), "Jupiter Level 5", "Warrior_4", L::TwoColumns, true, 3.0,
         E::OddSlotsContinue, true, 5, 2.0, true, 120, 350, 15, "sad organ", 0, "sad organ"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        const BirdLevelSettings& s = *r.s;
        EXPECT_EQ(s.kind, r.kind);
        EXPECT_EQ(s.enemiesNumber, 8);
        EXPECT_DOUBLE_EQ(s.fireInterval, 0.5);
        EXPECT_EQ(s.pools.guard, r.kind);
        // The bird pool has 8 objects, as many as the level has enemies. The vectors are compared
        // whole, so an extra pool or another order fails too.
        const std::vector<std::pair<std::string, unsigned>> pools{{r.kind, 8}, {"Bullet_Warrior", 20}};
        EXPECT_EQ(s.pools.pools, pools);
        EXPECT_EQ(s.layout, r.layout);
        EXPECT_FLOAT_EQ(s.groupY, 100.f);
        EXPECT_TRUE(s.birthAtStart.addsToDefault);
        EXPECT_DOUBLE_EQ(s.birthAtStart.max, 3.0);
        // After a loss level 5 expects the same pair as at the start (adds, 3.0), while level 3
        // changes to a delay that does not add, with a maximum of 1.0.
        EXPECT_EQ(s.birthAfterLoss.addsToDefault, r.afterLossAdds);
        EXPECT_DOUBLE_EQ(s.birthAfterLoss.max, r.afterLossMax);
        EXPECT_EQ(s.entry, r.entry);
        // Checks only whether the member is set, not what it holds: null for level 3, non-null for
        // level 5.
        EXPECT_EQ(s.headRight != nullptr, r.headsRight);
        EXPECT_DOUBLE_EQ(s.openingDelay, 0.5);
        EXPECT_EQ(s.normalPoints, r.normal);
        EXPECT_EQ(s.bonusPoints, r.bonus);
        EXPECT_EQ(s.bonusShell, "SHELL_2");
        EXPECT_EQ(s.rampage.maxSeconds, r.rampageSeconds);
        EXPECT_EQ(s.rampage.points, 300);
        EXPECT_EQ(s.reloadSound, r.reloadSound);
        EXPECT_EQ(s.reloadSoundLoops, r.reloadLoops);
        EXPECT_EQ(s.startMusic, r.music);
        // The cycle: step, name, move, units, time per leg, legs, refresh, fire, next.
        using M = BirdCycleStep::Move;
        struct Step {
            const char* name;
            M move;
            float units;
            double legTime;
            int legsMin, legsMax;
            bool wings;
            double fire;
            int next;
        };
        // Built anew for each level because three steps take values from its row. Following the
        // last column gives 0, 1, 2, 3, 4, 5, 6 and then 4 again, so the first four steps run once
        // and the last three repeat. The three legs of -300 in step 1 add up to -900, the opposite
        // of the single 900 in step 2. These indices have to be renumbered if a step is inserted.
        const Step want[] = {
            {"prepareToBorn", M::None, 0, 0, 1, 1, false, 0, 1},
            {"wholeEnemiesMove", M::By, -300, 2.0, 3, 3, false, 0, 2},
            {"wholeEnemiesAttack", M::By, 900, 1.5, 1, 1, false, 0, 3},
            {"birdsPrepareToMove", M::To, 100, 1.0, 1, 1, true, 0.3, 4},
            {"birdsMove", M::By, 400, 1.0, 2, r.bounceMax, false, 0, 5},
            {"wholeEnemiesAttack2", M::ByScreen, 0, r.sweep, 1, 1, true, 0.3, 6},
            {"restartBirdAfterAttack", M::ReEntry, 100, 2.0, 1, 1, r.reEntryRefresh,
             r.reEntryRefresh ? 0.3 : 0, 4},
        };
        // Both arrays are indexed up to 6 below, so a cycle of another length has to stop the test
        // here.
        ASSERT_EQ(s.cycle.size(), 7u);
        for (std::size_t i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            const BirdCycleStep& got = s.cycle[i];
            EXPECT_EQ(got.name, want[i].name);
            // The flag belongs to the first step alone; the other six must have it off.
            EXPECT_EQ(got.entrySweeps, i == 0);
            EXPECT_EQ(got.move, want[i].move);
            EXPECT_FLOAT_EQ(got.units, want[i].units);
            EXPECT_DOUBLE_EQ(got.legTime, want[i].legTime);
            EXPECT_EQ(got.legsMin, want[i].legsMin);
            EXPECT_EQ(got.legsMax, want[i].legsMax);
            EXPECT_EQ(got.changeWings, want[i].wings);
            EXPECT_DOUBLE_EQ(got.fireChance, want[i].fire);
            EXPECT_EQ(got.next, want[i].next);
        }
    }
}

// There is a single shower level here, so its values are plain literals without a table. No check
// depends on an earlier one, and one run reports every value that differs.
TEST(JupiterRows, MeteorShowerHasJupitersValues) {
    const MeteorShowerSettings& s = JupiterLevelRows::level4();
    EXPECT_EQ(s.meteoriteKind, "Meteorite");
    EXPECT_EQ(s.meteoritePool, 40u);
    EXPECT_EQ(s.enemiesNumber, 100);
    EXPECT_EQ(s.normalPoints, 80);
    EXPECT_EQ(s.bonusPoints, 150);
    EXPECT_EQ(s.bonusShell, "SHELL_2");
    EXPECT_EQ(s.rampageSecond, 18);
    EXPECT_EQ(s.rampageKills, 22);
    EXPECT_EQ(s.rampagePoints, 300);
    // The expected seconds keep an order: the last spawn at 15, the rampage at 18, the completion
    // at 19. Moving one of them calls for a look at the other two.
    EXPECT_EQ(s.lastSpawnSecond, 15);
    EXPECT_EQ(s.completionSecond, 19);
    EXPECT_EQ(s.fallbackAfter, 25);
}
