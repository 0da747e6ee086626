// The settings rows of Saturn's squadron levels and its meteor shower against their tables: the
// formations, the patrol with its shots, the unguarded separations, the squadron dives and the
// reset, the state scores with the dive bonus and the rampage.
// (The level ids, the routing and the pools every row must have are the rules of
// PlanetRowsContractTest, over every planet.)
#include "game/view/game/stage/saturn/SaturnLevelRows.h"

#include "game/model/ModelLocator.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

using saturn::SaturnLevelRows;
using Map = SaturnLevelRows::Map;
using ML = ModelLocator;

namespace {

// Adds up the cells of all rows. Each occupied cell counts 1, so the sum is the number of warriors
// in the formation; an empty map gives 0.
int members(const Map& map) {
    int n = 0;
    for (const auto& row : map)
        n += std::accumulate(row.begin(), row.end(), 0);
    return n;
}

} // namespace

// One loop checks the three squadron levels: what differs between them comes from the Row table,
// and what they share is written as a literal in the loop. A new shared value therefore has to
// hold for levels 1, 2 and 3 alike.
TEST(SaturnRows, SquadronLevelsMatchTheirTables) {
    // Expected values for one level. The pointers to the settings and to the dive chain are
    // compared by address further down, so the accessors must return the same object on every
    // call.
    struct Row {
        const SquadronLevelSettings* s;
        const char* id;
        const char* kind;
        const char* bullet;
        std::size_t rows, cols;
        int enemies;
        float respawnY, border;
        double firstLeg, shotChance;
        const Chain* dive;
        float depth;
        const char* thenLeg;
        int diveBonus, other;
        const char* popup;
    };
    // Level 3 differs most: 14 columns instead of 9, narrower patrol borders (250 instead of 400
    // units), a first dive leg to the right, and equal dive and normal points with an empty popup
    // shell.
    const Row rows[] = {
        {&SaturnLevelRows::level1(), "Saturn Level 1", "Warrior_1", "Bullet_Warrior", 5, 9, 27, 365.f, 400.f,
         0.5, 0.3, &SaturnLevelRows::dive444Left(), 444.f, "left", 400, 200, "SHELL_2"},
        {&SaturnLevelRows::level2(), "Saturn Level 2", "Warrior_2", "Bullet_Warrior_2", 5, 9, 27, 465.f,
         400.f, 1.0, 0.3, &SaturnLevelRows::dive296Left(), 296.f, "left", 450, 250, "SHELL_2"},
        {&SaturnLevelRows::level3(), "Saturn Level 3", "Warrior_3", "Bullet_Warrior", 7, 14, 56, 365.f, 250.f,
         1.0, 0.2, &SaturnLevelRows::dive444Right(), 444.f, "right", 100, 100, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        const SquadronLevelSettings& s = *r.s;
        EXPECT_DOUBLE_EQ(s.fireInterval, 0.5);
        EXPECT_EQ(s.enemiesNumber, r.enemies);
        // The size is asserted before index 0 is read, so a missing pool row ends the test here
        // instead of reading past the vector. The squadron, map and chain checks below do the
        // same.
        ASSERT_EQ(s.pools.size(), 1u);
        EXPECT_EQ(s.pools[0].guard, r.kind);
        // The guard kind must also be the first pool, with exactly one warrior for each enemy of
        // the level; the bullets get a pool of 20 whatever the formation's size.
        const std::vector<std::pair<std::string, unsigned>> pools{{r.kind, r.enemies}, {r.bullet, 20}};
        EXPECT_EQ(s.pools[0].pools, pools);
        ASSERT_EQ(s.squadrons.size(), 1u);
        const SquadronSpec& q = s.squadrons[0];
        EXPECT_EQ(q.index, 1);
        EXPECT_EQ(q.kind, r.kind);
        ASSERT_EQ(q.map.size(), r.rows);
        // Even rows are full and odd rows are empty, which spaces the formation. Five rows of 9
        // fill rows 0, 2 and 4, giving 27 warriors; seven rows of 14 fill rows 0, 2, 4 and 6,
        // giving 56.
        for (std::size_t i = 0; i < q.map.size(); ++i) {
            ASSERT_EQ(q.map[i].size(), r.cols);
            EXPECT_EQ(members({q.map[i]}), i % 2 == 0 ? static_cast<int>(r.cols) : 0) << "row " << i;
        }
        EXPECT_EQ(members(q.map), r.enemies) << "every warrior of the level stands in the map";
        EXPECT_FLOAT_EQ(q.colSpacing, 1.f);
        EXPECT_FLOAT_EQ(q.rowSpacing, 0.5f);
        // Finger steering lifts the start by this amount: 365 - 100 = 265 units, the height the
        // level tests expect for Level 3.
        EXPECT_FLOAT_EQ(q.controlShiftUnits, -100.f);
        EXPECT_EQ(q.rebuild, Rebuild::PlacedFirst);
        EXPECT_DOUBLE_EQ(q.openingDelay, r.firstLeg);
        // A negative delay stands for "use openingDelay again", so Level 2 also waits 1 s for its
        // first leg after a respawn.
        EXPECT_LT(q.respawnOpeningDelay, 0.0) << "the same first leg after a lost ship";
        EXPECT_FLOAT_EQ(q.patrol.borderRightUnits, r.border);
        EXPECT_FLOAT_EQ(q.patrol.borderLeftUnits, -r.border);
        EXPECT_EQ(q.patrol.borders, PatrolBorders::Screen);
        EXPECT_DOUBLE_EQ(q.patrol.firstLegTime, 2.0);
        EXPECT_DOUBLE_EQ(q.patrol.firstLegShot, 0.0) << "the first leg fires nothing";
        EXPECT_DOUBLE_EQ(q.patrol.legShot, r.shotChance);
        EXPECT_DOUBLE_EQ(q.patrol.legShotDelayMin, 0.0);
        EXPECT_DOUBLE_EQ(q.patrol.legShotDelayMax, 4.3);
        EXPECT_TRUE(q.patrol.shotsIncludeAttackers);
        // One call and five coin flips every third second, none of them guarded.
        EXPECT_EQ(s.separation.period, 3);
        // With the flips at 0.5 each, a separation second makes 1 + 5 * 0.5 = 3.5 calls on
        // average, and between 1 and 6.
        EXPECT_EQ(s.separation.extraCalls, 5);
        EXPECT_DOUBLE_EQ(s.separation.extraChance, 0.5);
        EXPECT_EQ(s.separation.guard, CallGuard::None);
        EXPECT_EQ(s.separation.call, SeparationCall::PathPerAttacker);
        EXPECT_EQ(s.separation.attack, 1);
        EXPECT_FALSE(s.loneMemberFires);
        // Six dives and the reset at 38.
        ASSERT_EQ(s.chains.size(), 7u);
        // The list is not in time order: the six dives come first and the reset, at second 38, is
        // last. The index test i < 6 below depends on that order.
        const int seconds[] = {10, 18, 28, 48, 58, 68, 38};
        for (std::size_t i = 0; i < s.chains.size(); ++i) {
            EXPECT_EQ(s.chains[i].second, seconds[i]);
            EXPECT_EQ(s.chains[i].squadron, 1);
            EXPECT_EQ(s.chains[i].chain, i < 6 ? r.dive : &SaturnLevelRows::reset());
        }
        ASSERT_EQ(r.dive->rows.size(), 1u);
        EXPECT_TRUE(r.dive->rows[0].cancel);
        EXPECT_FLOAT_EQ(r.dive->rows[0].duration, 0.5f);
        // The second value of the net move is the vertical one. It is positive for a dive, so the
        // formation ends lower on the screen.
        EXPECT_FLOAT_EQ(SquadronChains::netMove(*r.dive).second, r.depth);
        // The row is relative, so repeated dives add up: three of 444 units take the formation
        // from 365 to 1697. An absolute row would stop at the same height each time.
        EXPECT_FALSE(r.dive->rows[0].toY);
        EXPECT_EQ(r.dive->finalLeg, r.thenLeg);
        // The dive bonus: a warrior shot in "boost-down" (alone or with the squadron).
        EXPECT_EQ(s.stateScore.isBonus("boost-down"), r.diveBonus != r.other);
        EXPECT_EQ(s.stateScore.pointsFor("boost-down"), r.diveBonus);
        // Looks outside the dive fall back to the normal points, the reset's "boost-up" among
        // them.
        for (const char* look : {"patrol-left", "patrol-right", "boost-up", "spawn"})
            EXPECT_EQ(s.stateScore.pointsFor(look), r.other) << look;
        EXPECT_EQ(s.bonusPopupShell, r.popup);
        EXPECT_TRUE(s.markBullet);
        EXPECT_EQ(s.completingBullet, CompletingBullet::PassGoesOn)
            << "the completing bullet ends only its own walk";
        EXPECT_EQ(s.rampage.maxSeconds, 23);
        EXPECT_EQ(s.rampage.points, 400);
    }
    const Chain& reset = SaturnLevelRows::reset();
    ASSERT_EQ(reset.rows.size(), 1u);
    EXPECT_TRUE(reset.rows[0].toY) << "the reset goes to y = 365 units, wherever the dives took it";
    EXPECT_FLOAT_EQ(reset.rows[0].dy, 365.f);
    EXPECT_FLOAT_EQ(reset.rows[0].duration, 0.5f);
    EXPECT_EQ(reset.finalLeg, "right");
    EXPECT_EQ(SaturnLevelRows::diveLooks(), ChainLooks{"boost-down"});
    EXPECT_EQ(SaturnLevelRows::resetLooks(), ChainLooks{"boost-up"});
}

// The numbers form one timeline: primaries until second 35, the latest follow-up by 35 + 2 = 37,
// the rampage check at 38 and completion at 39, with a fallback at 45.
TEST(SaturnRows, MeteorShowerSpawnTable) {
    const MeteorShowerSettings& s = SaturnLevelRows::level4();
    // This is not a cap on spawning: two primaries a tick for 35 ticks, each with a follow-up,
    // make 140 meteorites, as the level test counts.
    EXPECT_EQ(s.enemiesNumber, 100);
    EXPECT_EQ(s.meteoritePool, 40u);
    EXPECT_EQ(s.primarySpawnsPerTick, 2);
    EXPECT_EQ(s.lastSpawnSecond, 35);
    EXPECT_DOUBLE_EQ(s.followUpMin, 1.0);
    EXPECT_DOUBLE_EQ(s.followUpMax, 2.0);
    EXPECT_DOUBLE_EQ(s.aimedChance, 0.5);
    EXPECT_EQ(s.normalPoints, 50);
    EXPECT_EQ(s.bonusPoints, 170);
    EXPECT_EQ(s.bonusShell, "SHELL_2");
    EXPECT_EQ(s.rampageSecond, 38);
    EXPECT_EQ(s.rampageKills, 60);
    EXPECT_EQ(s.rampagePoints, 400);
    EXPECT_EQ(s.completionSecond, 39);
    EXPECT_EQ(s.fallbackAfter, 45);
}

TEST(SaturnRows, EggBornLevel) {
    const BirdLevelSettings& s = SaturnLevelRows::level5();
    EXPECT_EQ(s.enemiesNumber, 4);
    EXPECT_EQ(s.pools.guard, "Warrior_4");
    const std::vector<std::pair<std::string, unsigned>> pools{{"Warrior_4", 4}, {"Bullet_Warrior", 20}};
    EXPECT_EQ(s.pools.pools, pools);
    EXPECT_EQ(s.layout, BirdLevelSettings::Layout::TwoColumns);
    EXPECT_TRUE(s.rowsByKindHeight);
    // Each gap is measured from the plain row position and does not add to the ones before: the
    // fourth warrior stands 40 units lower than its row, not 90.
    EXPECT_EQ(s.slotGapsUnits, (std::vector<float>{0.f, 20.f, 30.f, 40.f}));
    // With the right column starting 200 units inside the screen's edge, this width ends it 150
    // units beyond the edge. That is why the level test finds the container 75 units left of zero.
    EXPECT_FLOAT_EQ(s.kindWidthUnits, 350.f);
    EXPECT_FLOAT_EQ(s.groupY, 0.f);
    EXPECT_EQ(s.entry, BirdLevelSettings::Entry::OddIndexesContinue);
    EXPECT_TRUE(s.walksFromLast);
    EXPECT_TRUE(s.birthAtStart.addsToDefault);
    EXPECT_DOUBLE_EQ(s.birthAtStart.max, 3.0);
    EXPECT_TRUE(s.birthAfterLoss.addsToDefault);
    EXPECT_DOUBLE_EQ(s.birthAfterLoss.max, 3.0);
    EXPECT_DOUBLE_EQ(s.openingDelay, 0.5);
    struct Step {
        const char* name;
        BirdCycleStep::Move move;
        float units;
        double time;
        int legsMin, legsMax;
        double fire;
        int next;
    };
    using M = BirdCycleStep::Move;
    // The last column links the steps. Steps 0 to 3 run once as the opening, then 4, 5 and 6
    // repeat, because step 6 leads back to 4. Moving a row means renumbering these links.
    const Step steps[] = {{"prepareToBorn", M::None, 0.f, 0.0, 1, 1, 0.0, 1},
                          {"wholeEnemiesMove", M::By, -300.f, 2.0, 3, 3, 0.0, 2},
                          {"wholeEnemiesAttack", M::By, 900.f, 1.5, 1, 1, 0.0, 3},
                          {"birdsPrepareToMove", M::To, 100.f, 1.0, 1, 1, 0.3, 4},
                          {"birdsMove", M::By, 400.f, 1.0, 2, 5, 0.0, 5},
                          {"wholeEnemiesAttack2", M::ByScreen, 0.f, 2.0, 1, 1, 0.3, 6},
                          {"restartBirdAfterAttack", M::ReEntry, 100.f, 2.0, 1, 1, 0.3, 4}};
    ASSERT_EQ(s.cycle.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(steps[i].name);
        const BirdCycleStep& c = s.cycle[i];
        EXPECT_EQ(c.name, steps[i].name);
        EXPECT_EQ(c.move, steps[i].move);
        EXPECT_FLOAT_EQ(c.units, steps[i].units);
        EXPECT_DOUBLE_EQ(c.legTime, steps[i].time);
        EXPECT_EQ(c.legsMin, steps[i].legsMin);
        EXPECT_EQ(c.legsMax, steps[i].legsMax);
        EXPECT_DOUBLE_EQ(c.fireChance, steps[i].fire);
        EXPECT_FALSE(c.changeWings);
        EXPECT_EQ(c.next, steps[i].next);
        // Only step 0 sweeps the warriors in; the walk-order test in the level tests waits for
        // exactly these sweeps to end.
        EXPECT_EQ(c.entrySweeps, i == 0);
    }
    EXPECT_EQ(s.normalPoints, 300);
    EXPECT_EQ(s.rampage.maxSeconds, 14);
    EXPECT_EQ(s.rampage.points, 400);
    EXPECT_TRUE(s.reloadSound.empty());
}
