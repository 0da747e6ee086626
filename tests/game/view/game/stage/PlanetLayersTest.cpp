// The order in which levels stack their squadron containers, where their design gives it: what is
// drawn over what (attackers over their formations, an escort over its boss).
#include "game/view/game/stage/RegistryFixture.h"

using namespace registry_test;
using ML = ModelLocator;

namespace {

enum class Box { Sq1, Sep1, Sq2, Sep2 };

struct LayerRow {
    std::string planet, stage;
    bool top;               ///< in the top layer, else the middle one
    std::vector<Box> order; ///< bottom to top
};

std::shared_ptr<engine::Sprite> boxOf(AStage& level, Box b) {
    switch (b) {
    case Box::Sq1:
        return level.squadron_1_container;
    case Box::Sep1:
        return level.squadron_1_separate_container;
    case Box::Sq2:
        return level.squadron_2_container;
    case Box::Sep2:
        return level.squadron_2_separate_container;
    }
    return nullptr;
}

const char* nameOf(Box b) {
    switch (b) {
    case Box::Sq1:
        return "squadron 1's container";
    case Box::Sep1:
        return "squadron 1's separate container";
    case Box::Sq2:
        return "squadron 2's container";
    case Box::Sep2:
        return "squadron 2's separate container";
    }
    return "";
}

class PlanetLayers : public RegistryLevels {
protected:
    void checkOrder(const LayerRow& row) {
        SCOPED_TRACE(row.planet + " " + row.stage);
        const PlanetDescriptor* planet = Planets::of(row.planet);
        ASSERT_TRUE(planet);
        auto level = enter(*planet, *planet->stage(row.stage), false);
        ASSERT_TRUE(level);
        auto& layer = row.top ? level->wrapperTop : level->wrapperMiddle;
        int last = -1;
        for (Box b : row.order) {
            auto box = boxOf(*level, b);
            ASSERT_TRUE(box) << "no " << nameOf(b);
            const int index = layer->getChildIndex(box.get());
            ASSERT_GE(index, 0) << nameOf(b) << " is not in its layer";
            EXPECT_GT(index, last) << nameOf(b) << " is not above the one before";
            last = index;
        }
    }
};

} // namespace

TEST_F(PlanetLayers, ContainersStackAsDesigned) {
    const std::vector<LayerRow> rows = {
        {ML::APP_STATE_EARTH, "EARTH_STAGE_1", false, {Box::Sq1, Box::Sep1}},
        {ML::APP_STATE_EARTH, "EARTH_STAGE_4", false, {Box::Sq1, Box::Sep1}},
        {ML::APP_STATE_EARTH, "EARTH_STAGE_5", false, {Box::Sq1, Box::Sq2, Box::Sep1}},
        {ML::APP_STATE_MARS, "STAGE_4", false, {Box::Sq1, Box::Sq2}},
        {ML::APP_STATE_JUPITER, "STAGE_6", false, {Box::Sq1, Box::Sq2, Box::Sep2}},
        {ML::APP_STATE_SATURN, "STAGE_1", false, {Box::Sq1, Box::Sep1}},
        {ML::APP_STATE_SATURN, "STAGE_2", false, {Box::Sq1, Box::Sep1}},
        {ML::APP_STATE_SATURN, "STAGE_3", false, {Box::Sq1, Box::Sep1}},
        {ML::APP_STATE_NEPTUNE, "STAGE_5", true, {Box::Sq2, Box::Sep2}},
    };
    for (const LayerRow& row : rows)
        checkOrder(row);
}

// Neptune level 3 adds, bottom to top, the phoenixes' container, their separate container, the
// birds' container and theirs: the birds are drawn over the phoenixes' attackers.
TEST_F(PlanetLayers, NeptuneLevelThreeStacksEachSquadronWithItsAttackers) {
    checkOrder({ML::APP_STATE_NEPTUNE, "STAGE_3", false, {Box::Sq1, Box::Sep1, Box::Sq2, Box::Sep2}});
}

// Mars level 2 adds, bottom to top, squadron 1's container, its separate container, squadron 2's
// container and its separate container, not both formations first.
TEST_F(PlanetLayers, MarsLevelTwoStacksEachSquadronWithItsAttackers) {
    checkOrder({ML::APP_STATE_MARS, "STAGE_2", false, {Box::Sq1, Box::Sep1, Box::Sq2, Box::Sep2}});
}
