// The settings rows of the six Earth levels against their tables, the chain tables, the stage
// table of the controller and the Earth pools' hand-out.
// (The level ids, the routing and the pools every row must have are the rules of
// PlanetRowsContractTest, over every planet.)
#include "game/view/game/stage/earth/EarthFixture.h"

#include "game/view/game/enemy/earth/Warrior_1.h"
#include "game/view/game/stage/Planets.h"
#include "game/view/game/stage/earth/EarthLevelRows.h"
#include "game/view/game/stage/earth/Level1.h"
#include "game/view/game/stage/earth/Level3.h"

#include <numeric>

using namespace earth_test;
using earth::EarthLevelRows;

namespace {

// The sum of the cells equals the number of enemies as long as a cell holds 0 or 1; an empty map
// gives 0.
int members(const std::vector<std::vector<int>>& map) {
    int n = 0;
    for (const auto& row : map)
        n += std::accumulate(row.begin(), row.end(), 0);
    return n;
}

// Expected values for one squadron level. The table below fills it by position, so a field moved
// or inserted here must be moved in the five initialisers too. The pointers refer to the shared
// settings and looks and own nothing.
struct Row {
    const SquadronLevelSettings* s;
    const char* id;
    double fire;
    const char* kind;
    std::size_t rows, cols;
    int enemies;
    int period, after;
    int rampage;
    const char* pool;
    unsigned poolSize;
    const ChainLooks* chainA;
    bool opening;
};

} // namespace

TEST(EarthRows, SquadronLevelsMatchTheirTables) {
    const Row rows[] = {
        {&EarthLevelRows::level1(), "Earth Level 1", 0.5, "Warrior_1", 4, 9, 10, 4, 0, 10, "Warrior_1", 10,
         &SquadronChains::chainA_Warrior_1(), false},
        {&EarthLevelRows::level2(), "Earth Level 2", 0.3, "Warrior_2", 5, 9, 10, 3, 0, 9, "Warrior_2", 10,
         &SquadronChains::chainA_Warrior_2(), false},
        {&EarthLevelRows::level3(), "Earth Level 3", 0.5, "Warrior_1", 8, 10, 10, 3, 0, 11, "Warrior_1", 20,
         &SquadronChains::chainA_Warrior_1(), true},
        {&EarthLevelRows::level4(), "Earth Level 4", 0.3, "Warrior_2", 8, 8, 10, 4, 9, 11, "Warrior_2", 20,
         &SquadronChains::chainA_Warrior_2(), true},
        {&EarthLevelRows::level5(), "Earth Level 5", 0.5, "Warrior_1", 4, 9, 14, 4, 9, 15, "Warrior_1", 20,
         &SquadronChains::chainA_Warrior_1(), false},
    };
    // A failed ASSERT leaves the whole test, so the levels after the failing one go unchecked; a
    // failed EXPECT lets the loop go on.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        const SquadronLevelSettings& s = *r.s;
        EXPECT_DOUBLE_EQ(s.fireInterval, r.fire);
        // Fatal, because front() on an empty vector is undefined.
        ASSERT_FALSE(s.squadrons.empty());
        const SquadronSpec& sq = s.squadrons.front();
        EXPECT_EQ(sq.index, 1);
        EXPECT_EQ(sq.kind, r.kind);
        ASSERT_EQ(sq.map.size(), r.rows);
        for (const auto& cells : sq.map)
            EXPECT_EQ(cells.size(), r.cols);
        // The grids differ in size (4 x 9 = 36 cells on level 1, 8 x 10 = 80 on level 3), yet the
        // first squadron has ten members on these five levels.
        EXPECT_EQ(members(sq.map), 10);
        // Counts the enemies of the whole level, not of the first squadron: level 5 expects 14,
        // its ten here plus the four of its second squadron.
        EXPECT_EQ(s.enemiesNumber, r.enemies);
        EXPECT_EQ(s.separation.period, r.period);
        EXPECT_EQ(s.separation.after, r.after);
        EXPECT_EQ(s.separation.extraCalls, 1);
        EXPECT_EQ(s.separation.guard, CallGuard::EveryCall) << "each call needs more than one in formation";
        EXPECT_EQ(s.separation.call, SeparationCall::PathPerAttacker);
        EXPECT_EQ(s.rampage.maxSeconds, r.rampage);
        EXPECT_EQ(s.rampage.points, 100);
        ASSERT_FALSE(s.pools.empty());
        EXPECT_EQ(s.pools[0].guard, r.pool);
        // The size is what the level asks for when it builds the pool itself. Level 3 asks for 20
        // but keeps level 1's 10 if that pool is still there, as ALaterLevelKeepsTheSmallerPool
        // shows.
        EXPECT_EQ(s.pools[0].pools[0].second, r.poolSize);
        // The extra parentheses keep the preprocessor from splitting the macro argument at the
        // comma inside the template list.
        EXPECT_EQ(s.pools[0].pools[1], (std::pair<std::string, unsigned>{"Bullet_Warrior", 20}));
        ASSERT_EQ(s.chains.size(), 3u);
        // The three chains start 34 seconds apart: 26, 60 and 94.
        EXPECT_EQ(s.chains[0].second, 26);
        EXPECT_EQ(s.chains[1].second, 60);
        EXPECT_EQ(s.chains[2].second, 94);
        // Compares addresses, so a copy of the looks with equal contents would fail.
        EXPECT_EQ(s.chains[0].looks, r.chainA);
        EXPECT_EQ(s.chains[1].chain, &SquadronChains::chainB());
        EXPECT_TRUE(s.loneMemberFires);
        // False on level 1 alone. The std::string makes this a comparison of text; two bare char
        // pointers would be compared by address.
        EXPECT_EQ(s.markBullet, std::string(r.id) != "Earth Level 1");
        EXPECT_EQ(!sq.opening.empty(), r.opening);
        EXPECT_EQ(sq.firstLook, "spawn");
    }
}

// Level 4's opening: the first sweep flies from where the formation was placed; the second
// sweep and the drop each jump first: half a screen above the top, at the right edge for the
// sweep, centred for the drop.
TEST(EarthRows, LevelFoursSweepsAndDropJumpWhereTheyStart) {
    const auto& opening = EarthLevelRows::level4().squadrons.front().opening;
    ASSERT_EQ(opening.size(), 3u);
    EXPECT_TRUE(opening[0].jumpX.keep && opening[0].jumpY.keep) << "no jump before the first sweep";
    EXPECT_FALSE(opening[1].jumpX.keep || opening[1].jumpY.keep);
    // W and H are shares of the screen, cw and ch shares of the formation's own size, and the
    // terms add up.
    EXPECT_FLOAT_EQ(opening[1].jumpX.W, 1.f);
    EXPECT_FLOAT_EQ(opening[1].jumpY.H, -0.5f);
    // With a screen 800 high and a formation 200 high, y = -0.5 * 800 - 200 = -600, which puts the
    // lower edge at -400, out of sight.
    EXPECT_FLOAT_EQ(opening[1].jumpY.ch, -1.f);
    EXPECT_FALSE(opening[2].jumpX.keep || opening[2].jumpY.keep);
    EXPECT_FLOAT_EQ(opening[2].jumpX.W, 0.5f);
    // Taking off half the formation's width centres it: on a screen 1000 wide, a formation of 400
    // starts at 500 - 200 = 300.
    EXPECT_FLOAT_EQ(opening[2].jumpX.cw, -0.5f);
    EXPECT_FLOAT_EQ(opening[2].jumpY.H, -0.5f);
    // A squadron without an opening passes here with nothing checked, as level 5's first one does.
    for (const auto* row : {&EarthLevelRows::level3(), &EarthLevelRows::level5()})
        for (const auto& sq : row->squadrons)
            for (const auto& step : sq.opening)
                EXPECT_TRUE(step.jumpX.keep && step.jumpY.keep) << row->levelId << ": no jump";
}

TEST(EarthRows, StateScoreTables) {
    struct Case {
        const SquadronLevelSettings* s;
        const char* state;
        int points;
        bool bonus;
    };
    // The same look can be worth different points per level: "boost-down" gives 80 on levels 1 and
    // 3 but 40 on level 4.
    const Case cases[] = {
        {&EarthLevelRows::level1(), "boost-down", 80, false},
        {&EarthLevelRows::level1(), "patrol-left", 40, false},
        {&EarthLevelRows::level1(), "warrior-right", 40, false},
        {&EarthLevelRows::level1(), "warrior-up", 40, false},
        {&EarthLevelRows::level1(), "patrol-right", 20, false},
        {&EarthLevelRows::level1(), "spawn", 20, false},
        {&EarthLevelRows::level1(), "fly-left", 200, true},
        {&EarthLevelRows::level2(), "rotation-swoop", 100, false},
        {&EarthLevelRows::level2(), "patrol-right", 40, false},
        {&EarthLevelRows::level2(), "fly-right", 250, true},
        {&EarthLevelRows::level3(), "boost-down", 80, false},
        {&EarthLevelRows::level4(), "boost-down", 40, false},
        {&EarthLevelRows::level5(), "warrior-up", 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.s->levelId) + " " + c.state);
        EXPECT_EQ(c.s->stateScore.pointsFor(c.state), c.points);
        EXPECT_EQ(c.s->stateScore.isBonus(c.state), c.bonus);
    }
}

TEST(EarthRows, LevelFiveAddsTheWingedSquadronAndLevelSixIsAShower) {
    const auto& s = EarthLevelRows::level5();
    // Fatal, since the second squadron is read by index next.
    ASSERT_EQ(s.squadrons.size(), 2u);
    const SquadronSpec& winged = s.squadrons[1];
    EXPECT_EQ(winged.index, 2);
    EXPECT_EQ(winged.kind, "Warrior_3");
    EXPECT_EQ(members(winged.map), 4);
    EXPECT_EQ(winged.killScore, KillScore::SelfJudged);
    EXPECT_FALSE(winged.hasSeparateContainer);
    EXPECT_FLOAT_EQ(winged.patrol.borderRightUnits, 400.f);
    EXPECT_FLOAT_EQ(winged.patrol.borderLeftUnits, -400.f);
    EXPECT_DOUBLE_EQ(winged.patrol.legBase, 6.0);
    EXPECT_DOUBLE_EQ(winged.patrol.legFloor, 3.0);
    EXPECT_EQ(winged.selfScore.bonusPoints, 300);
    EXPECT_EQ(winged.selfScore.normalPoints, 50);
    EXPECT_EQ(winged.selfScore.popupShell, "SHELL_1");
    EXPECT_EQ(winged.selfScore.bonus, SelfBonus::OwnPopup) << "a bonus counts toward no jackpot";
    EXPECT_EQ(s.pools[1].pools[1], (std::pair<std::string, unsigned>{"Bullet_Warrior_3", 5}));

    const auto& m = EarthLevelRows::level6();
    EXPECT_EQ(m.enemiesNumber, 100);
    // Smaller than the 100 enemies of the level, so the shower depends on pooled meteorites being
    // handed out again.
    EXPECT_EQ(m.meteoritePool, 40u);
    // The seconds must stay in this order: the last spawn at 15, then the rampage at 18, then
    // completion at 19.
    EXPECT_EQ(m.lastSpawnSecond, 15);
    EXPECT_EQ(m.rampageSecond, 18);
    EXPECT_EQ(m.rampageKills, 20);
    EXPECT_EQ(m.completionSecond, 19);
    EXPECT_EQ(m.fallbackAfter, 25);
    EXPECT_EQ(m.normalPoints, 50);
    EXPECT_EQ(m.bonusPoints, 100);
    EXPECT_EQ(m.bonusShell, "SHELL_2");
}

TEST(EarthRows, ChainsEndLowerAndHaveALookPerRow) {
    EXPECT_EQ(SquadronChains::chainA().rows.size(), 7u);
    EXPECT_EQ(SquadronChains::chainB().rows.size(), 18u);
    // The second part of the net move is the vertical one, in units. EarthLevelsTest sees the same
    // 444 and 518 when the chains run on the clock.
    EXPECT_FLOAT_EQ(SquadronChains::netMove(SquadronChains::chainA()).second, 444.f);
    EXPECT_FLOAT_EQ(SquadronChains::netMove(SquadronChains::chainB()).second, 518.f);
    for (const ChainLooks* looks : {&SquadronChains::chainA_Warrior_1(), &SquadronChains::chainA_Warrior_2()})
        EXPECT_NO_THROW(SquadronChains::toRoute(SquadronChains::chainA(), *looks));
    // A route needs one look per row: chain B has 18 rows, while these looks fit the 7 rows of
    // chain A.
    EXPECT_THROW(SquadronChains::toRoute(SquadronChains::chainB(), SquadronChains::chainA_Warrior_1()),
                 std::invalid_argument);
    // Warrior_2's column shows the states its fire-on-state rule answers.
    const auto& b2 = SquadronChains::chainB_Warrior_2();
    EXPECT_EQ(b2[0], "rotation-swoop");
    EXPECT_EQ(b2[3], "boost-right");
    EXPECT_EQ(b2[11], "boost-right");
    EXPECT_EQ(SquadronChains::chainB_Warrior_1()[5], "boost-down");
}

TEST(EarthRows, ControllerStageTable) {
    // Planets::of returns null for a state without a row, so this relies on Earth being
    // registered.
    const auto& stages = Planets::of(ModelLocator::APP_STATE_EARTH)->stages;
    ASSERT_EQ(stages.size(), 6u);
    // Written out because the first intro does not follow the numbered pattern of the other five.
    const char* intros[] = {"STATE_INTRO_EARTH",         "STATE_EARTH_STAGE_2_INTRO",
                            "STATE_EARTH_STAGE_3_INTRO", "STATE_EARTH_STAGE_4_INTRO",
                            "STATE_EARTH_STAGE_5_INTRO", "STATE_EARTH_STAGE_6_INTRO"};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(stages[i].id, "EARTH_STAGE_" + std::to_string(i + 1));
        EXPECT_EQ(stages[i].introState, intros[i]);
    }
}

class EarthPools : public EarthTest {};

TEST_F(EarthPools, HandOutFromTheLastIndexAndPurge) {
    AssetModel_Earth::initialize_Warrior_1_Pool(10);
    // A reference to the live pool, not a copy, so it must not be read after the purge below.
    const auto& objects = AssetModel_Earth::Warrior_1_Pool.objects;
    EXPECT_EQ(AssetModel_Earth::get_Warrior_1(), objects[9]);
    // These nine calls hand out indices 8 down to 0 and use up the pool.
    for (int i = 0; i < 9; ++i)
        AssetModel_Earth::get_Warrior_1();
    // Nothing was given back in between: the hand-out wraps round whether or not the object is
    // still held.
    EXPECT_EQ(AssetModel_Earth::get_Warrior_1(), objects[9])
        << "the eleventh hand-out starts again at index 9";
    // Index 3 went out in the loop above, so handing an enemy out does not unfreeze it.
    EXPECT_TRUE(objects[3]->isFreeze) << "enemies are parked as they are made";
    // A second pool shows that the purge clears more than the one used so far.
    AssetModel_Earth::initialize_Bullet_Warrior_Pool(20);
    AssetModel_Earth::purge();
    EXPECT_FALSE(AssetModel_Earth::IS_Warrior_1);
    EXPECT_FALSE(AssetModel_Earth::IS_Bullet_Warrior);
    EXPECT_FALSE(AssetModel_Earth::AM);
    // After a purge the getter throws instead of returning null, until the pool is initialised
    // again.
    EXPECT_THROW(AssetModel_Earth::get_Warrior_1(), std::logic_error);
    EXPECT_NO_THROW(AssetModel_Earth::purge()) << "a purge without art is a no-op";
}

TEST_F(EarthPools, ALaterLevelKeepsTheSmallerPool) {
    auto l1 = makeLevel<earth::Level1>(false);
    EXPECT_EQ(AssetModel_Earth::sizeOf("Warrior_1"), 10u);
    auto l3 = makeLevel<earth::Level3>(false);
    EXPECT_EQ(AssetModel_Earth::sizeOf("Warrior_1"), 10u)
        << "level 3 finds the pool of level 1 and builds none";
    // LEVEL_ID is static and names the level set up last, so this shows that level 3 was set up
    // even though it built no warriors.
    EXPECT_EQ(AStage::LEVEL_ID, "Earth Level 3");
}
