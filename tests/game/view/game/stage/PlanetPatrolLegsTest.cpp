// Where a patrol leg ends, by each level's designed rule, once the formation has lost its
// left column (so its content no longer starts at the container's origin): the engine's legs
// bring the content's edges onto the borders; the legs measured from the container bring its
// origin onto the left border and its right side (origin plus width) onto the right one.
#include "game/view/game/stage/RegistryFixture.h"

#include "game/view/game/stage/SquadronLevel.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Timer.h"

#include <algorithm>

using namespace registry_test;
using ML = ModelLocator;

namespace {

enum class Borders {
    Screen,    ///< left at `left` units, right at W + `right` units
    Formation, ///< left at `left` units, right at the placed formation's x + width + `right` units
};

struct LegRow {
    std::string planet, stage;
    int squadron;
    Borders borders;
    float left, right;
    bool contentOnBorder; ///< the content's edges reach the borders, else the container's
};

const std::vector<LegRow>& legRows() {
    static const std::vector<LegRow> rows = {
        {ML::APP_STATE_EARTH, "EARTH_STAGE_1", 1, Borders::Screen, -200, 200, true},
        {ML::APP_STATE_EARTH, "EARTH_STAGE_5", 2, Borders::Screen, -400, 400, true},
        {ML::APP_STATE_MARS, "STAGE_1", 1, Borders::Screen, -300, 300, true},
        {ML::APP_STATE_JUPITER, "STAGE_1", 1, Borders::Formation, -222, 296, false},
        {ML::APP_STATE_JUPITER, "STAGE_2", 1, Borders::Formation, -222, 296, false},
        {ML::APP_STATE_JUPITER, "STAGE_6", 2, Borders::Formation, -222, 296, false},
        {ML::APP_STATE_SATURN, "STAGE_1", 1, Borders::Screen, -400, 400, true},
        {ML::APP_STATE_SATURN, "STAGE_3", 1, Borders::Screen, -250, 250, true},
        {ML::APP_STATE_NEPTUNE, "STAGE_2", 1, Borders::Screen, -500, 500, true},
        {ML::APP_STATE_NEPTUNE, "STAGE_4", 1, Borders::Screen, -300, 300, true},
    };
    return rows;
}

class PlanetPatrolLegs : public RegistryLevels {
protected:
    /// Plays `row`'s level: the formation less its left column, one leftward and one rightward
    /// leg, each checked where it ends.
    void checkLegs(const LegRow& row) {
        const PlanetDescriptor* planet = Planets::of(row.planet);
        ASSERT_TRUE(planet);
        auto level = std::dynamic_pointer_cast<SquadronLevel>(enter(*planet, *planet->stage(row.stage)));
        ASSERT_TRUE(level);
        level->_gameTimer->stop(); // no separation or chain moves the formation
        shipAside(*level);
        auto& c = level->container(row.squadron);
        auto& list = level->squadronList(row.squadron);
        const float W = static_cast<float>(ML::landscapeWidth);
        const float placedRight = c->x() + c->width(); // the formation as placed
        // Past the openings (the last line entries arrive after 10 s) and the first leg's delayed
        // start: the patrol runs.
        play(*level, 12.0);
        // The members of the left column leave, uncounted.
        float leftmost = 1e9f;
        for (const auto& e : list)
            leftmost = std::min(leftmost, e->startPos.x);
        const auto members = list;
        for (const auto& e : members)
            if (e->startPos.x <= leftmost + 0.5f) {
                e->freeze();
                level->removeEnemy(e.get());
            }
        ASSERT_GE(list.size(), 2u);
        const float leftBorder = units(row.left);
        const float rightBorder =
            row.borders == Borders::Screen ? W + units(row.right) : placedRight + units(row.right);
        auto& tween = level->squadronTween(row.squadron);
        for (bool rightward : {false, true}) {
            SCOPED_TRACE(rightward ? "rightward leg" : "leftward leg");
            AStage::ENEMIES_JUGGLER->removeTweens(c.get());
            level->patrolLeg(row.squadron, rightward);
            const void* leg = tween.get();
            for (int f = 0; f < 60 * 8 && tween.get() == leg; ++f) {
                if (f % 20 == 0)
                    shipAside(*level);
                h().frames(1);
            }
            ASSERT_NE(tween.get(), leg) << "the leg did not end";
            const engine::Rect content = c->getBounds(c.get());
            float expected;
            if (row.contentOnBorder)
                expected = rightward ? rightBorder - (content.x + content.width) : leftBorder - content.x;
            else
                expected = rightward ? rightBorder - c->width() : leftBorder;
            EXPECT_NEAR(c->x(), expected, units(20)) << "content left at " << content.x;
        }
    }
};

} // namespace

TEST_F(PlanetPatrolLegs, LegsEndOnTheBordersByEachLevelsRule) {
    for (const LegRow& row : legRows()) {
        SCOPED_TRACE(row.planet + " " + row.stage + " squadron " + std::to_string(row.squadron));
        checkLegs(row);
    }
}

// The fortress's escorts (Neptune level 5, squadron 2) patrol by the container: the leftward leg
// ends with its x on the left border (-300 units) and the rightward one with its x on the right
// border (W + 300 units) less its width, not with the content's edges there (without the left
// column the formation would go further left).
TEST_F(PlanetPatrolLegs, TheFortressEscortsPatrolByTheirContainer) {
    checkLegs({ML::APP_STATE_NEPTUNE, "STAGE_5", 2, Borders::Screen, -300, 300, false});
}
