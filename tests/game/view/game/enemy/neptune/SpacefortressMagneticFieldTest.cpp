// The band segment: the damage mark, the black half with the narrow box and the removal on its
// three hits with their reports, the saved looks laid again, and what parking clears.
#include "game/view/game/enemy/neptune/FortressPieceFixture.h"

#include "game/model/AssetModel.h"
#include "game/view/game/enemy/neptune/SpacefortressMagneticField.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"

namespace fortress_piece_test {

namespace {

// Fixture whose tests place a pooled segment on a stage that logs saves, then change it by hits or
// by a saved state and compare its children, its box and the log.
class SegmentTest : public FortressPieceTest {
protected:
    void SetUp() override {
        FortressPieceTest::SetUp();
        if (!AssetModel::IS_SM)
            AssetModel::initializeSMPool(36);
    }
    // The last child is drawn over the others, so its name tells which mark covers the look.
    static std::string top(const SpacefortressMagneticField& s) {
        const int n = s.view->numChildren();
        return n == 0 ? "" : s.view->getChildAt(n - 1)->name();
    }
};

} // namespace

TEST_F(SegmentTest, ThreeHitsMarkItBlackenHalfAndRemoveIt) {
    auto stage = saveLog();
    auto segment = AssetModel::getSM();
    // The "7" given here comes back as the first half of each logged pair.
    place(*stage, segment, "half", "7");
    const float full = units(65);
    struct Step {
        int count;
        const char* saved;
        const char* top;
        float boxWidth;
    };
    // Only the first two hits fit the table, since the third parks the segment. The second halves
    // the box from 65 to 32.5 units.
    const Step steps[] = {{1, "1", "damage", full}, {2, "2", "black half", full / 2.f}};
    for (const auto& s : steps) {
        // Set before each hit so that the check below proves the hit cleared it.
        segment->isCollision = true;
        segment->onHit();
        EXPECT_EQ(segment->hitCount, s.count);
        EXPECT_EQ(stage->saves.back(), std::make_pair(std::string("7"), std::string(s.saved)));
        EXPECT_EQ(top(*segment), s.top);
        // Two children after the second hit as well: the black half replaces the damage mark
        // instead of joining it.
        EXPECT_EQ(segment->view->numChildren(), 2) << "the look and one mark";
        EXPECT_NEAR(segment->quadBounds->width(), s.boxWidth, 0.01f);
        EXPECT_FLOAT_EQ(segment->quadBounds->x(), 0.f) << "the box keeps its left edge";
        EXPECT_FALSE(segment->isCollision);
        EXPECT_TRUE(inSquadron1(*stage, segment.get()));
    }
    // The black half: a black quad over the segment's left half, from its top-left corner.
    const auto* half = dynamic_cast<const engine::Quad*>(segment->view->getChildAt(1).get());
    ASSERT_TRUE(half) << "the black half is a quad";
    EXPECT_EQ(half->color(), 0x000000u);
    EXPECT_NEAR(half->width(), full / 2.f, 0.01f);
    EXPECT_NEAR(half->height(), full, 0.01f);
    EXPECT_FLOAT_EQ(half->x(), 0.f);
    EXPECT_FLOAT_EQ(half->y(), 0.f);
    segment->onHit();
    EXPECT_EQ(stage->saves.back().second, "remove");
    EXPECT_EQ(stage->saves.size(), 3u);
    EXPECT_TRUE(segment->isFreeze);
    EXPECT_EQ(segment->hitCount, 0) << "a parked segment has no hits";
    EXPECT_FALSE(inSquadron1(*stage, segment.get()));
    // The second hit had narrowed the box to half, so full width here shows that parking restored
    // it.
    EXPECT_NEAR(segment->quadBounds->width(), full, 0.01f) << "placed again, it has its full box";
}

TEST_F(SegmentTest, TheDamageMarkSitsOnTheSegmentsBottom) {
    auto stage = saveLog();
    auto segment = AssetModel::getSM();
    place(*stage, segment, "full", "0");
    segment->onHit();
    // Child 0 is the look and child 1 the mark laid over it.
    const auto& mark = *segment->view->getChildAt(1);
    EXPECT_NEAR(mark.height(), units(45), 0.5f);
    // A mark 45 units high that ends at 65 starts 20 units below the segment's top.
    EXPECT_NEAR(mark.y() + mark.height(), units(65), 0.5f);
    EXPECT_FLOAT_EQ(mark.x(), 0.f);
}

TEST_F(SegmentTest, ASavedStateIsLaidAgainWithoutCountingOrReporting) {
    auto stage = saveLog();
    auto segment = AssetModel::getSM();
    struct Case {
        const char* saved;
        int children;
        float boxWidth;
    };
    // Saved "2" lays the black half with its 32.5-unit box and "1" the damage mark on the full
    // box, while "remove" adds no mark and does not park the segment.
    const Case cases[] = {
        {"2", 2, units(32.5)}, {"1", 2, units(65)}, {"", 1, units(65)}, {"remove", 1, units(65)}};
    for (const auto& c : cases) {
        // One segment runs through all the cases, so the later rows with a single child also prove
        // that an earlier mark is gone.
        place(*stage, segment, "half", "3");
        segment->setState(c.saved);
        EXPECT_EQ(segment->view->numChildren(), c.children) << c.saved;
        EXPECT_NEAR(segment->quadBounds->width(), c.boxWidth, 0.01f) << c.saved;
        // Code that restores a segment must set the count itself, or the next hit is counted from
        // 0 whatever mark is shown.
        EXPECT_EQ(segment->hitCount, 0) << "the count is the caller's to set";
    }
    EXPECT_TRUE(stage->saves.empty()) << "nothing is reported";
}

} // namespace fortress_piece_test
