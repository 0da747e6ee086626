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
