// The player's fire interval that each level sets as it is made, as designed: a level that
// keeps the interval of the level before it, or of its planet's other levels, fails its row.
#include "game/view/game/stage/RegistryFixture.h"

using namespace registry_test;
using ML = ModelLocator;

namespace {

struct IntervalRow {
    std::string planet, stage;
    double seconds;
};

const std::vector<IntervalRow>& intervalRows() {
    static const std::vector<IntervalRow> rows = {
        {ML::APP_STATE_EARTH, "EARTH_STAGE_1", 0.5}, {ML::APP_STATE_EARTH, "EARTH_STAGE_2", 0.3},
        {ML::APP_STATE_EARTH, "EARTH_STAGE_3", 0.5}, {ML::APP_STATE_EARTH, "EARTH_STAGE_4", 0.3},
        {ML::APP_STATE_EARTH, "EARTH_STAGE_5", 0.5}, {ML::APP_STATE_EARTH, "EARTH_STAGE_6", 0.5},
        {ML::APP_STATE_MARS, "STAGE_1", 0.5},        {ML::APP_STATE_MARS, "STAGE_2", 0.5},
        {ML::APP_STATE_MARS, "STAGE_3", 0.5},        {ML::APP_STATE_MARS, "STAGE_4", 0.5},
        {ML::APP_STATE_MARS, "STAGE_5", 0.5},        {ML::APP_STATE_MARS, "STAGE_6", 0.5},
        {ML::APP_STATE_JUPITER, "STAGE_1", 0.5},     {ML::APP_STATE_JUPITER, "STAGE_2", 0.3},
        {ML::APP_STATE_JUPITER, "STAGE_3", 0.5},     {ML::APP_STATE_JUPITER, "STAGE_4", 0.5},
        {ML::APP_STATE_JUPITER, "STAGE_5", 0.5},     {ML::APP_STATE_JUPITER, "STAGE_6", 0.5},
        {ML::APP_STATE_SATURN, "STAGE_1", 0.5},      {ML::APP_STATE_SATURN, "STAGE_2", 0.5},
        {ML::APP_STATE_SATURN, "STAGE_3", 0.5},      {ML::APP_STATE_SATURN, "STAGE_4", 0.5},
        {ML::APP_STATE_SATURN, "STAGE_5", 0.5},      {ML::APP_STATE_SATURN, "STAGE_6", 0.5},
        {ML::APP_STATE_URANUS, "STAGE_1", 0.5},      {ML::APP_STATE_URANUS, "STAGE_2", 0.5},
        {ML::APP_STATE_URANUS, "STAGE_3", 0.5},      {ML::APP_STATE_URANUS, "STAGE_4", 0.5},
        {ML::APP_STATE_URANUS, "STAGE_5", 0.5},      {ML::APP_STATE_URANUS, "STAGE_6", 0.3},
        {ML::APP_STATE_NEPTUNE, "STAGE_1", 0.5},     {ML::APP_STATE_NEPTUNE, "STAGE_2", 0.5},
        {ML::APP_STATE_NEPTUNE, "STAGE_3", 0.5},     {ML::APP_STATE_NEPTUNE, "STAGE_4", 0.5},
        {ML::APP_STATE_NEPTUNE, "STAGE_5", 0.5},     {ML::APP_STATE_ENDLESS, "STAGE_1", 0.3},
    };
    return rows;
}

class PlanetFireIntervals : public RegistryLevels {
protected:
    /// The interval `planet`'s stage sets, made after a level that set another one.
    double intervalOf(const PlanetDescriptor& planet, const PlanetStage& stage, double before) {
        ML::currentBulletPropagation = before;
        auto level = enter(planet, stage, false);
        EXPECT_TRUE(level);
        return ML::currentBulletPropagation;
    }
};

bool isJupiterTwo(const PlanetDescriptor& planet, const PlanetStage& stage) {
    return planet.state == ML::APP_STATE_JUPITER && stage.id == "STAGE_2";
}

} // namespace

TEST_F(PlanetFireIntervals, EachLevelSetsItsOwn) {
    int levels = 0;
    for (const PlanetDescriptor* planet : planets()) {
        for (const PlanetStage& stage : planet->stages) {
            SCOPED_TRACE(levelName(*planet, stage));
            const IntervalRow* row = rowOf(intervalRows(), *planet, stage);
            ASSERT_TRUE(row) << "no fire-interval row for this level";
            ++levels;
            if (isJupiterTwo(*planet, stage))
                continue; // kept apart below
            // Made after a level of the other interval, so that a level that sets none fails.
            EXPECT_DOUBLE_EQ(intervalOf(*planet, stage, row->seconds == 0.5 ? 0.3 : 0.5), row->seconds);
        }
    }
    EXPECT_EQ(levels, static_cast<int>(intervalRows().size()));
}

// Jupiter level 2 sets 0.3 s, not the 0.5 of its planet's other levels.
TEST_F(PlanetFireIntervals, JupiterLevelTwoSetsItsOwn) {
    const PlanetDescriptor* jupiter = Planets::of(ML::APP_STATE_JUPITER);
    ASSERT_TRUE(jupiter);
    const PlanetStage* stage = jupiter->stage("STAGE_2");
    ASSERT_TRUE(stage);
    EXPECT_DOUBLE_EQ(intervalOf(*jupiter, *stage, 0.5), 0.3);
}
