// The rampage rule of every level of every planet, at its boundary: a level judged by the clock
// gives it at its last second and not one second later, and never after a lost ship; a level
// judged by its kill count gives it at the threshold and not one kill short, whatever the clock
// and the lives lost. The endless stage has none (its test is kept apart: see below).
#include "game/view/game/stage/RegistryFixture.h"

using namespace registry_test;
using ML = ModelLocator;

namespace {

enum class Rule { Seconds, Kills };

struct RampageRow {
    std::string planet, stage;
    Rule rule;
    int limit;  ///< the last second, or the kills needed
    int points; ///< added to the score with the rampage
};

const std::vector<RampageRow>& rampageRows() {
    static const std::vector<RampageRow> rows = {
        {ML::APP_STATE_EARTH, "EARTH_STAGE_1", Rule::Seconds, 10, 100},
        {ML::APP_STATE_EARTH, "EARTH_STAGE_2", Rule::Seconds, 9, 100},
        {ML::APP_STATE_EARTH, "EARTH_STAGE_3", Rule::Seconds, 11, 100},
        {ML::APP_STATE_EARTH, "EARTH_STAGE_4", Rule::Seconds, 11, 100},
        {ML::APP_STATE_EARTH, "EARTH_STAGE_5", Rule::Seconds, 15, 100},
        {ML::APP_STATE_EARTH, "EARTH_STAGE_6", Rule::Kills, 20, 100},
        {ML::APP_STATE_MARS, "STAGE_1", Rule::Seconds, 12, 200},
        {ML::APP_STATE_MARS, "STAGE_2", Rule::Seconds, 25, 200},
        {ML::APP_STATE_MARS, "STAGE_3", Rule::Kills, 25, 200},
        {ML::APP_STATE_MARS, "STAGE_4", Rule::Seconds, 15, 200},
        {ML::APP_STATE_MARS, "STAGE_5", Rule::Seconds, 20, 200},
        {ML::APP_STATE_MARS, "STAGE_6", Rule::Seconds, 15, 200},
        {ML::APP_STATE_JUPITER, "STAGE_1", Rule::Seconds, 13, 300},
        {ML::APP_STATE_JUPITER, "STAGE_2", Rule::Seconds, 12, 300},
        {ML::APP_STATE_JUPITER, "STAGE_3", Rule::Seconds, 11, 300},
        {ML::APP_STATE_JUPITER, "STAGE_4", Rule::Kills, 22, 300},
        {ML::APP_STATE_JUPITER, "STAGE_5", Rule::Seconds, 15, 300},
        {ML::APP_STATE_JUPITER, "STAGE_6", Rule::Seconds, 18, 300},
        {ML::APP_STATE_SATURN, "STAGE_1", Rule::Seconds, 23, 400},
        {ML::APP_STATE_SATURN, "STAGE_2", Rule::Seconds, 23, 400},
        {ML::APP_STATE_SATURN, "STAGE_3", Rule::Seconds, 23, 400},
        {ML::APP_STATE_SATURN, "STAGE_4", Rule::Kills, 60, 400},
        {ML::APP_STATE_SATURN, "STAGE_5", Rule::Seconds, 14, 400},
        {ML::APP_STATE_SATURN, "STAGE_6", Rule::Seconds, 25, 400},
        {ML::APP_STATE_URANUS, "STAGE_1", Rule::Kills, 28, 500},
        {ML::APP_STATE_URANUS, "STAGE_2", Rule::Kills, 28, 500},
        {ML::APP_STATE_URANUS, "STAGE_3", Rule::Kills, 23, 500},
        {ML::APP_STATE_URANUS, "STAGE_4", Rule::Kills, 17, 500},
        {ML::APP_STATE_URANUS, "STAGE_5", Rule::Kills, 17, 500},
        {ML::APP_STATE_URANUS, "STAGE_6", Rule::Kills, 17, 500},
        {ML::APP_STATE_NEPTUNE, "STAGE_1", Rule::Seconds, 50, 600},
        {ML::APP_STATE_NEPTUNE, "STAGE_2", Rule::Seconds, 40, 600},
        {ML::APP_STATE_NEPTUNE, "STAGE_3", Rule::Seconds, 40, 600},
        {ML::APP_STATE_NEPTUNE, "STAGE_4", Rule::Seconds, 40, 600},
        {ML::APP_STATE_NEPTUNE, "STAGE_5", Rule::Seconds, 18, 1500},
    };
    return rows;
}

class PlanetRampage : public RegistryLevels {
protected:
    /// The level's rampage test with the clock at `second`, `kills` counted in squadron 1 and
    /// `repeat` (a ship lost in the level); answers the points it added, or -1 with no rampage.
    static int judge(AStage& level, int second, int kills, bool lost) {
        level.seconds = second;
        level.killedEnemiesCount_squadron_1 = kills;
        level.repeat = lost;
        const int score = ML::score, count = ML::rampageCount;
        level.checkForRampage();
        if (ML::rampageCount == count) {
            EXPECT_EQ(ML::score, score) << "points with no rampage";
            return -1;
        }
        EXPECT_EQ(ML::rampageCount, count + 1) << "one rampage a test";
        return ML::score - score;
    }
};

} // namespace

TEST_F(PlanetRampage, EachLevelsLimitHoldsAtItsBoundary) {
    int levels = 0;
    for (const PlanetDescriptor* planet : planets()) {
        if (planet->state == ML::APP_STATE_ENDLESS)
            continue; // below
        for (const PlanetStage& stage : planet->stages) {
            SCOPED_TRACE(levelName(*planet, stage));
            const RampageRow* row = rowOf(rampageRows(), *planet, stage);
            ASSERT_TRUE(row) << "no rampage row for this level";
            auto level = enter(*planet, stage);
            ASSERT_TRUE(level);
            shipAside(*level);
            ++levels;
            switch (row->rule) {
            case Rule::Seconds:
                EXPECT_EQ(judge(*level, row->limit, 0, false), row->points) << "at the last second";
                EXPECT_EQ(judge(*level, row->limit + 1, 0, false), -1) << "one second later";
                EXPECT_EQ(judge(*level, 1, 0, true), -1) << "after a lost ship";
                break;
            case Rule::Kills:
                EXPECT_EQ(judge(*level, 18, row->limit, false), row->points) << "at the threshold";
                EXPECT_EQ(judge(*level, 18, row->limit - 1, false), -1) << "one kill short";
                EXPECT_EQ(judge(*level, 200, row->limit, true), row->points) << "late, after a lost ship";
                break;
            }
        }
    }
    EXPECT_EQ(levels, 35) << "five planets of six levels and Neptune's five";
}

// The endless stage has no rampage test of its own: the stage base's empty one stays, even at
// the stream levels' kill count and when the stage base's completion runs the test.
TEST_F(PlanetRampage, TheEndlessStageHasNone) {
    const PlanetDescriptor& endless = Planets::endless();
    ASSERT_EQ(endless.stages.size(), 1u);
    auto level = enter(endless, endless.stages.front());
    ASSERT_TRUE(level);
    shipAside(*level);
    EXPECT_EQ(judge(*level, 28, 100, false), -1);
    EXPECT_EQ(judge(*level, 1, 1000, true), -1);
}
