// The shield column: one armour level a hit with its report under the column's name, the hit box
// always as high as the look, the ragged edge drawn once per look, and looks that are no level.
#include "game/view/game/enemy/neptune/FortressPieceFixture.h"

#include "game/model/AssetModel.h"
#include "game/view/game/enemy/neptune/ShieldColumn.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"

#include <cmath>

namespace fortress_piece_test {

namespace {

// Fixture whose tests take columns from the shared pool, put them on a stage that logs saves, and
// compare three things after each change: the level, the look's height and the hit box.
class ShieldColumnTest : public FortressPieceTest {
protected:
    void SetUp() override {
        FortressPieceTest::SetUp();
        // The flag is static, so a pool that is already up is kept and its columns carry over from
        // test to test.
        if (!AssetModel::IS_SC)
            AssetModel::initializeSCPool(18);
    }
};

/// The look `level` of a column (its node among the views).
const engine::DisplayObjectContainer& look(const ShieldColumn& c, int level) {
    // Searches the views rather than the displayed child, so a look can be measured without being
    // shown.
    for (const auto& v : c.views)
        if (v->name() == std::to_string(level))
            return *v->asContainer();
    throw std::logic_error("no look");
}

} // namespace

TEST_F(ShieldColumnTest, EachHitTakesOneLevelAndTheLastParksItWithRemove) {
    auto stage = saveLog();
    for (int level = 1; level <= ShieldColumn::LEVELS; ++level) {
        SCOPED_TRACE(::testing::Message() << "placed at " << level);
        stage->saves.clear();
        auto column = AssetModel::getSC();
        place(*stage, column, std::to_string(level), "column 5");
        EXPECT_EQ(column->currentState(), level);
        for (int hit = 1; hit <= level; ++hit) {
            column->isCollision = true; // as the collision pass marks it
            column->hit();
            if (hit < level) {
                // The level left after the hit: placed at 5, the second hit leaves 3.
                const int now = level - hit;
                EXPECT_EQ(column->currentState(), now);
                EXPECT_FALSE(column->isCollision) << "it can be hit again";
                const float lookHeight = look(*column, now).height();
                EXPECT_FLOAT_EQ(column->quadBounds->height(), lookHeight) << "the box fits the new look";
                // At level 3 the block is 82 units and the longest strip 41 to 50, which 45 plus
                // or minus 5 covers; the extra pixel allows for rounding down.
                EXPECT_NEAR(lookHeight, units(41.0 * (now - 1)) + units(45), units(5) + 1.f)
                    << "the block plus its longest strip";
            }
        }
        ASSERT_EQ(stage->saves.size(), static_cast<std::size_t>(level));
        for (int k = 0; k < level; ++k) {
            EXPECT_EQ(stage->saves[static_cast<std::size_t>(k)].first, "column 5");
            // Each save holds the level left after that hit, so a column placed at 3 logs "2",
            // "1", "remove".
            EXPECT_EQ(stage->saves[static_cast<std::size_t>(k)].second,
                      k + 1 < level ? std::to_string(level - k - 1) : "remove");
        }
        EXPECT_TRUE(column->isFreeze) << "the hit at level 1 parks it";
        EXPECT_FALSE(inSquadron1(*stage, column.get())) << "and takes it out of the stage's collections";
    }
}

TEST_F(ShieldColumnTest, EveryLookHasItsOwnRaggedEdgeOfEightStripsDrawnOnce) {
    // Only a reference is kept, so the test relies on the pool to keep this column alive.
    const auto& column = *AssetModel::getSC();
    const float hi = units(41);
    // One bound of each strip's length in units; the other is 41. A strip with 10 runs from 10 to
    // 41, one with 50 from 41 to 50, hence the min and max below.
    const float mins[] = {10, 30, 10, 50, 10, 30, 10, 50};
    for (int level = 1; level <= 7; ++level) {
        const auto& l = look(column, level);
        // Level 1 has no block, so its strips start at child 0 and it has 8 children instead of 9.
        const int first = level >= 2 ? 1 : 0; // the block comes first
        ASSERT_EQ(l.numChildren(), first + 8) << level;
        if (level >= 2)
            EXPECT_NEAR(l.getChildAt(0)->height(), units(41.0 * (level - 1)), 0.01f);
        for (int i = 0; i < 8; ++i) {
            const auto* strip = dynamic_cast<const engine::Quad*>(l.getChildAt(first + i).get());
            ASSERT_TRUE(strip);
            const float length = strip->quadHeight();
            const float lo = units(mins[i]);
            // Eight strips share the 65-unit width, so strip 4 starts at 32.5 units.
            EXPECT_NEAR(strip->x(), i * units(65) / 8.f, 0.01f);
            EXPECT_FLOAT_EQ(length, std::floor(length)) << "whole pixels";
            EXPECT_GE(length, std::floor(std::min(lo, hi))) << level << "/" << i;
            EXPECT_LE(length, std::max(lo, hi)) << level << "/" << i;
            if (i == 3 || i == 7)
                EXPECT_GE(length, std::floor(hi)) << "the long teeth pass one level";
        }
    }
    // Reused, the column keeps its edges: the pool draws them only when it is built.
    const float before = look(column, 4).height();
    // This call and the 17 in the loop make 18, one full round of the pool, so the last one
    // returns the first column again.
    auto again = AssetModel::getSC();
    for (int i = 0; i < 17; ++i)
        again = AssetModel::getSC();
    EXPECT_EQ(again.get(), &column);
    EXPECT_FLOAT_EQ(look(*again, 4).height(), before);
}

TEST_F(ShieldColumnTest, ALookThatIsNoLevelLeavesNoLookNoBoxAndLevelZero) {
    auto column = AssetModel::getSC();
    for (const char* name : {"explosion", "invisible"}) {
        // Level 3 goes on first so that there is a look, a box and a level to lose; an empty
        // column would pass without proving anything.
        column->showState("3");
        column->showState(name);
        EXPECT_EQ(column->currentState(), 0) << name;
        EXPECT_EQ(column->view->numChildren(), 0) << name;
        EXPECT_FLOAT_EQ(column->quadBounds->height(), 0.f) << name;
    }
    column->showState("2");
    EXPECT_GT(column->quadBounds->height(), 0.f) << "a level's look brings the box back";
}

} // namespace fortress_piece_test
