#include "platform/ScrollList.h"

#include <engine/display/Quad.h>
#include <engine/display/Stage.h>
#include <engine/events/TouchEvent.h>

#include <gtest/gtest.h>

#include <cmath>

using engine::TouchPhase;
using platform::ScrollList;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct ScrollListTest : ::testing::Test {
    std::shared_ptr<engine::Stage> stage = std::make_shared<engine::Stage>(1080.f, 1920.f);
    std::shared_ptr<ScrollList> list = std::make_shared<ScrollList>(1080.f, 650.f);
    std::vector<std::shared_ptr<engine::Quad>> items;

    void SetUp() override {
        list->setY(500.f);
        list->setGap(100.f);
        list->setPadding(100.f);
        for (int i = 0; i < 5; ++i) {
            auto q = std::make_shared<engine::Quad>(350.f, 450.f, 0x336699);
            q->setName("card" + std::to_string(i));
            items.push_back(q);
            list->addItem(q);
        }
        stage->addChild(list);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            stage->broadcastEnterFrame(kFrame);
    }
    /// A drag of `dx` in `steps` frames along y = 800, starting at x.
    void drag(float x, float dx, int steps, bool release = true) {
        stage->processTouch(1, TouchPhase::Began, {x, 800.f});
        for (int i = 1; i <= steps; ++i) {
            stage->processTouch(1, TouchPhase::Moved, {x + dx * i / steps, 800.f});
            frames(1);
        }
        if (release)
            stage->processTouch(1, TouchPhase::Ended, {x + dx, 800.f});
    }
};

} // namespace

TEST_F(ScrollListTest, LaysItemsOutWithGapAndPadding) {
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(items[i]->x(), 100.f + i * 450.f) << i;
        EXPECT_FLOAT_EQ(items[i]->y(), 100.f) << i;
    }
    // 100 + 5 * 350 + 4 * 100 + 100 = 2350 wide: 1270 beyond the viewport.
    EXPECT_FLOAT_EQ(list->maxScroll(), 1270.f);
    list->removeItem(items[1].get());
    EXPECT_FLOAT_EQ(items[2]->x(), 550.f) << "the rest close up";
    EXPECT_EQ(list->numItems(), 4);
    EXPECT_EQ(ScrollList::listOf(items[2].get()), list.get());
    EXPECT_EQ(ScrollList::listOf(items[1].get()), nullptr);
}

namespace {

/// A quad that counts how often the list measures it; its width is set by `wide`, drawn from
/// -`left` so that placing by bounds shows.
class Measured : public engine::Quad {
public:
    Measured(float wide, float left) : engine::Quad(wide, 300.f, 0x112233) { setPivotX(left); }
    engine::Rect getBounds(const engine::DisplayObject* space) const override {
        ++measured;
        return engine::Quad::getBounds(space);
    }
    mutable int measured = 0;
};

} // namespace

// A long list built item by item measures each item once: an item added at the end is placed
// after the last one and the others stay. The places are those a whole layout gives, and an
// item put anywhere else, or a change of the gap, lays the whole list out again.
TEST(ScrollListLayout, ALongListBuiltItemByItemMeasuresEachItemOnce) {
    ScrollList list(1080.f, 650.f);
    list.setGap(30.f);
    list.setPadding(20.f, 40.f, 60.f, 0.f);
    std::vector<std::shared_ptr<Measured>> items;
    for (int i = 0; i < 1000; ++i) {
        items.push_back(std::make_shared<Measured>(100.f + static_cast<float>(i % 7) * 10.f,
                                                   static_cast<float>(i % 3) * 5.f));
        list.addItem(items.back());
    }
    float x = 20.f;
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i]->measured, 1) << "measured again for a later item";
        const engine::Rect b = items[i]->getBounds(items[i]->parent());
        EXPECT_FLOAT_EQ(b.x, x);
        EXPECT_FLOAT_EQ(b.y, 40.f);
        x += b.width + 30.f;
    }
    EXPECT_FLOAT_EQ(list.maxScroll(), x - 30.f + 60.f - 1080.f);

    // A whole layout finds every item where it already is.
    std::vector<float> placed;
    for (const auto& item : items)
        placed.push_back(item->x());
    const float scroll = list.maxScroll();
    list.layout();
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->x(), placed[i]) << i;
    EXPECT_EQ(list.maxScroll(), scroll);

    // Put in front, the new item moves every other one along.
    auto first = std::make_shared<Measured>(200.f, 0.f);
    list.addItemAt(first, 0);
    EXPECT_FLOAT_EQ(first->x(), 20.f);
    EXPECT_FLOAT_EQ(items[0]->getBounds(items[0]->parent()).x, 20.f + 200.f + 30.f);
    EXPECT_FLOAT_EQ(list.maxScroll(), scroll + 230.f);
    // An item that grew is placed afresh by a layout, and an item added after it goes after it.
    items.back()->setWidth(items.back()->width() + 500.f);
    list.layout();
    auto last = std::make_shared<Measured>(100.f, 0.f);
    list.addItem(last);
    EXPECT_FLOAT_EQ(last->x(), items.back()->getBounds(last->parent()).x + items.back()->width() + 30.f);
    EXPECT_FLOAT_EQ(list.maxScroll(), scroll + 230.f + 500.f + 130.f);
}

TEST_F(ScrollListTest, DragFollowsTheFingerAndStopsAtTheEnds) {
    drag(900.f, -300.f, 10);
    list->setScrollPosition(list->scrollPosition()); // drop the glide to read the drag alone
    EXPECT_FLOAT_EQ(list->scrollPosition(), 300.f);
    drag(900.f, -5000.f, 10);
    frames(120);
    EXPECT_FLOAT_EQ(list->scrollPosition(), list->maxScroll());
    drag(100.f, 9000.f, 10);
    frames(120);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0.f);
    EXPECT_EQ(list->velocity(), 0.f);
}

TEST_F(ScrollListTest, ReleasedFlickGlidesSlowerAndSlowerThenStops) {
    drag(900.f, -200.f, 4); // 50 units a frame: 3000 a second
    const float atRelease = list->scrollPosition();
    EXPECT_LT(list->velocity(), -1000.f);
    frames(1);
    const float firstStep = list->scrollPosition() - atRelease;
    EXPECT_GT(firstStep, 0.f);
    float last = list->scrollPosition(), lastStep = firstStep;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        const float step = list->scrollPosition() - last;
        EXPECT_LE(step, lastStep + 1e-3f) << "frame " << i;
        last = list->scrollPosition();
        lastStep = step;
    }
    frames(600);
    EXPECT_EQ(list->velocity(), 0.f);
    const float rest = list->scrollPosition();
    frames(10);
    EXPECT_EQ(list->scrollPosition(), rest);
    EXPECT_LE(rest, list->maxScroll());
}

TEST_F(ScrollListTest, ItemsGetTheirOwnTouchesAndCanTellATapFromAScroll) {
    float beganX = 0.f;
    std::vector<std::string> verdicts;
    items[0]->addEventListener(engine::TouchEvent::TOUCH, [&](engine::Event& e) {
        auto& te = static_cast<engine::TouchEvent&>(e);
        if (auto* t = te.getTouch(items[0].get(), TouchPhase::Began))
            beganX = t->globalX;
        if (auto* t = te.getTouch(items[0].get(), TouchPhase::Ended))
            verdicts.push_back(std::fabs(t->globalX - beganX) < 100.f ? "tap" : "scroll");
    });
    drag(200.f, 30.f, 3); // a small wobble: the item sees a tap
    list->setScrollPosition(0.f);
    drag(300.f, -400.f, 8); // the item sees a scroll and the list moved
    EXPECT_EQ(verdicts, (std::vector<std::string>{"tap", "scroll"}));
    EXPECT_GT(list->scrollPosition(), 0.f);
}

TEST_F(ScrollListTest, DisabledListNeitherScrollsNorLetsItemsBeTouched) {
    int itemTouches = 0;
    items[0]->addEventListener(engine::TouchEvent::TOUCH, [&](engine::Event&) { ++itemTouches; });
    list->setEnabled(false);
    drag(200.f, -400.f, 8);
    frames(30);
    EXPECT_EQ(list->scrollPosition(), 0.f);
    EXPECT_EQ(itemTouches, 0);
    list->setEnabled(true);
    drag(200.f, -400.f, 8);
    EXPECT_GT(list->scrollPosition(), 0.f);
    EXPECT_GT(itemTouches, 0);
}

TEST_F(ScrollListTest, ShortContentDoesNotScrollAndTheHostIsReachable) {
    auto host = std::make_shared<engine::Sprite>();
    list->setHost(host);
    list->removeItems(true);
    list->addItem(std::make_shared<engine::Quad>(300.f, 300.f));
    EXPECT_EQ(list->maxScroll(), 0.f);
    drag(500.f, -300.f, 5);
    EXPECT_EQ(list->scrollPosition(), 0.f);
    EXPECT_EQ(ScrollList::listOf(list->itemAt(0).get())->host(), host);
}
