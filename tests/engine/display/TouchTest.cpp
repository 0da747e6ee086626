// Touch processing on the stage: hit order, pass-through, bubbling, multi-touch, re-entrancy.
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/events/TouchEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Names are copied as strings, so the log stays readable after a handler has disposed the nodes it
// mentions.
struct Heard {
    std::string receiver;
    std::string target;
    TouchPhase phase;
};

class TouchFixture : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(400.f, 400.f);
    std::vector<Heard> heard;

    // The recording listener is attached here, before a test can add its own to the same quad. A
    // test's handler that disposes the quad therefore runs after the event has been logged.
    std::shared_ptr<Quad> quad(const std::string& name, float x, float y, float w, float h,
                               DisplayObjectContainer* parent) {
        auto q = std::make_shared<Quad>(w, h);
        q->setName(name);
        q->setX(x);
        q->setY(y);
        parent->addChild(q);
        listen(*q);
        return q;
    }
    // The node is captured by reference, which holds up because the node itself stores the
    // listener. Only the first touch is recorded, and that is the one whose change caused the
    // event.
    void listen(DisplayObject& node) {
        node.addEventListener(TouchEvent::TOUCH, [this, &node](Event& e) {
            auto& te = static_cast<TouchEvent&>(e);
            const Touch& t = te.touches().front();
            heard.push_back({node.name(), static_cast<DisplayObject*>(e.target())->name(), t.phase});
        });
    }
    // Each entry reads receiver<target followed by a space, so expected strings end in a space. An
    // entry with two different names is an event that bubbled up from a child.
    std::string targets() const {
        std::string s;
        for (const auto& h : heard) {
            s += h.receiver + "<" + h.target + " ";
        }
        return s;
    }
};

} // namespace

TEST_F(TouchFixture, UppermostVisibleTouchableWins) {
    // All three quads cover (60, 60), and the one added last lies on top. Hidden would win by
    // order but is skipped as invisible; (10, 10) misses top, which spans 50 to 150, and falls to
    // bottom.
    auto bottom = quad("bottom", 0, 0, 200, 200, stage.get());
    auto top = quad("top", 50, 50, 100, 100, stage.get());
    auto hidden = quad("hidden", 0, 0, 400, 400, stage.get());
    hidden->setVisible(false);

    stage->processTouch(1, TouchPhase::Began, Point{60, 60});
    stage->processTouch(1, TouchPhase::Ended, Point{60, 60});
    stage->processTouch(2, TouchPhase::Began, Point{10, 10});
    EXPECT_EQ(targets(), "top<top top<top bottom<bottom ");

    heard.clear();
    top->setAlpha(0.f); // an invisible touch area still takes touches
    // Touch 2 was never ended, and a touch stays with the target it began on. Each check therefore
    // begins a touch with a new id to force a fresh hit test.
    stage->processTouch(3, TouchPhase::Began, Point{60, 60});
    EXPECT_EQ(targets(), "top<top ");

    heard.clear();
    top->setTouchable(false); // untouchable lets the touch through to what lies below
    stage->processTouch(4, TouchPhase::Began, Point{60, 60});
    EXPECT_EQ(targets(), "bottom<bottom ");
}

TEST_F(TouchFixture, UntouchableSubtreeAndEmptyStage) {
    auto below = quad("below", 0, 0, 400, 400, stage.get());
    auto overlay = std::make_shared<Sprite>();
    overlay->setName("overlay");
    stage->addChild(overlay);
    quad("panel", 0, 0, 400, 400, overlay.get());
    // The panel itself stays touchable; the flag on its parent is enough to take the whole subtree
    // out of the hit test.
    overlay->setTouchable(false);
    stage->processTouch(1, TouchPhase::Began, Point{5, 5});
    EXPECT_EQ(targets(), "below<below ");

    heard.clear();
    below->removeFromParent();
    // The stage starts listening only now. Earlier, the touch on below would have bubbled up and
    // added a stage<below entry to the first expectation.
    listen(*stage);
    stage->processTouch(2, TouchPhase::Began, Point{5, 5});
    EXPECT_EQ(targets(), "stage<stage ") << "where nothing is hit the stage itself takes the touch";
    heard.clear();
    // The point lies left of the stage's 0 to 400 range, so there is not even the stage as a
    // target, and its listener stays silent.
    stage->processTouch(3, TouchPhase::Began, Point{-5, 5});
    EXPECT_EQ(targets(), "") << "outside the stage nothing is hit";
}

TEST_F(TouchFixture, EventsBubbleWithTheirTargetAndLocation) {
    auto button = std::make_shared<Sprite>();
    button->setName("button");
    button->setX(100);
    button->setY(100);
    stage->addChild(button);
    listen(*button);
    auto pad = quad("pad", 0, 0, 100, 100, button.get());
    auto image = quad("image", 25, 25, 50, 50, button.get());

    Point local;
    button->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        if (const Touch* t = te.getTouch(image.get(), TouchPhase::Began)) {
            // The stage point (140, 130) loses the button's offset of 100 and then the image's own
            // 25, which gives (15, 5).
            local = t->getLocation(image.get());
        }
    });
    stage->processTouch(1, TouchPhase::Began, Point{140, 130});
    // Inside the button this is (5, 5), short of the image's edge at 25, so the pad beneath it is
    // hit.
    stage->processTouch(2, TouchPhase::Began, Point{105, 105});
    EXPECT_EQ(targets(), "image<image button<image pad<pad button<pad ");
    EXPECT_FLOAT_EQ(local.x, 15.f);
    EXPECT_FLOAT_EQ(local.y, 5.f);
}

TEST_F(TouchFixture, EachFingerKeepsTheTargetItBeganOn) {
    auto left = quad("left", 0, 0, 200, 400, stage.get());
    auto right = quad("right", 200, 0, 200, 400, stage.get());
    stage->processTouch(7, TouchPhase::Began, Point{10, 10});
    stage->processTouch(8, TouchPhase::Began, Point{300, 10});
    stage->processTouch(7, TouchPhase::Moved, Point{350, 10}); // slides over the right half
    EXPECT_EQ(stage->activeTouches().size(), 2u);

    // Both fingers are in the event; the changed one comes first.
    const TouchEvent* seen = nullptr;
    std::vector<Touch> copy;
    right->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        const auto touches = static_cast<TouchEvent&>(e).touches();
        copy.assign(touches.begin(), touches.end());
        seen = static_cast<TouchEvent*>(&e);
    });
    // Finger 8 began at x = 300, so its movement is 10. Finger 7 has not changed in this call but
    // is still down, so it is listed second.
    stage->processTouch(8, TouchPhase::Moved, Point{310, 20});
    ASSERT_NE(seen, nullptr);
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy[0].id, 8);
    EXPECT_FLOAT_EQ(copy[0].getMovement().x, 10.f);
    EXPECT_EQ(copy[1].id, 7);

    stage->processTouch(7, TouchPhase::Ended, Point{350, 10});
    stage->processTouch(8, TouchPhase::Ended, Point{0, 0}); // ends over the left half
    // The six entries follow the calls in order, two for each phase. Finger 7 reports to left even
    // at x = 350, and finger 8 reports to right even when it lifts at (0, 0).
    EXPECT_EQ(targets(), "left<left right<right left<left right<right left<left right<right ");
    EXPECT_TRUE(stage->activeTouches().empty());
    heard.clear();
    stage->processTouch(8, TouchPhase::Moved, Point{0, 0}); // a finger that is up: ignored
    EXPECT_EQ(targets(), "");
}

TEST_F(TouchFixture, ADraggedNodeKeepsItsTouchAfterReparenting) {
    auto list = std::make_shared<Sprite>();
    stage->addChild(list);
    auto card = quad("card", 0, 0, 50, 50, list.get());
    stage->processTouch(1, TouchPhase::Began, Point{10, 10});
    auto station = std::make_shared<Sprite>();
    station->setX(200);
    stage->addChild(station);
    // Adding the card to a second parent takes it to stage x 200 to 250, so the point (30, 30) no
    // longer lies over it. The Moved event still arrives because no new hit test picks the target.
    station->addChild(card);
    stage->processTouch(1, TouchPhase::Moved, Point{30, 30});
    card->removeFromParent(); // off the stage entirely, still held by the test
    stage->processTouch(1, TouchPhase::Ended, Point{30, 30});
    EXPECT_EQ(targets(), "card<card card<card card<card ");
}

TEST_F(TouchFixture, HoverReachesTheObjectUnderThePointerAndTheOneItLeft) {
    auto a = quad("a", 0, 0, 100, 100, stage.get());
    auto b = quad("b", 100, 0, 100, 100, stage.get());
    bool aSawLeave = false;
    a->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        if (!te.getTouch(a.get(), TouchPhase::Hover)) {
            aSawLeave = true;
        }
    });
    stage->processTouch(0, TouchPhase::Hover, Point{10, 10});
    stage->processTouch(0, TouchPhase::Hover, Point{20, 10});
    // Crossing from a to b sends two events: first to b, now under the pointer, then to a. The one
    // to a holds no Hover touch for a any more, and that absence is how a node learns the pointer
    // has left.
    stage->processTouch(0, TouchPhase::Hover, Point{150, 10});
    EXPECT_EQ(targets(), "a<a a<a b<b a<a ");
    EXPECT_TRUE(aSawLeave);
}

TEST_F(TouchFixture, HandlerMayDisposeTargetAndSiblingsDuringDispatch) {
    auto layer = std::make_shared<Sprite>();
    layer->setName("layer");
    stage->addChild(layer);
    listen(*layer);
    std::vector<std::weak_ptr<Quad>> choices;
    for (int i = 0; i < 10; ++i) {
        auto q = quad("c" + std::to_string(i), 0, static_cast<float>(i * 30), 100, 30, layer.get());
        // Weak pointers let the test watch for the release without keeping the quads alive. The
        // loop's own q ends with each pass, which leaves the layer as the owner.
        choices.push_back(q);
        // Picking any choice disposes all ten (and the target with them).
        q->addEventListener(TouchEvent::TOUCH, [&, layerRaw = layer.get()](Event& e) {
            auto& te = static_cast<TouchEvent&>(e);
            if (te.getTouch(static_cast<DisplayObject*>(e.currentTarget()), TouchPhase::Ended)) {
                // The range 0 to -1 covers all the children, and true disposes them as well as
                // removing them. This runs while c3, the target of the event, is still being
                // dispatched to.
                layerRaw->removeChildren(0, -1, true);
            }
        });
    }
    // Rows are 30 high, so y = 95 falls in c3, which covers 90 to 120.
    stage->processTouch(1, TouchPhase::Began, Point{50, 95});
    stage->processTouch(1, TouchPhase::Ended, Point{50, 95});
    EXPECT_EQ(layer->numChildren(), 0);
    for (auto& w : choices) {
        EXPECT_TRUE(w.expired()) << "nothing keeps the disposed choices once dispatch is over";
    }
    EXPECT_EQ(targets(), "c3<c3 layer<c3 c3<c3 layer<c3 ")
        << "the event still bubbles along the chain it started on";
    heard.clear();
    stage->processTouch(2, TouchPhase::Began, Point{50, 95});
    EXPECT_EQ(targets(), "") << "the choices are gone: the stage takes it, and nothing bubbles down";
}

TEST_F(TouchFixture, CancelTouchesEndsEveryFinger) {
    quad("area", 0, 0, 400, 400, stage.get());
    stage->processTouch(1, TouchPhase::Began, Point{1, 1});
    stage->processTouch(2, TouchPhase::Began, Point{2, 2});
    // Dropping the Began entries leaves only what cancelTouches itself sends: one event for each
    // finger.
    heard.clear();
    stage->cancelTouches();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].phase, TouchPhase::Ended);
    EXPECT_EQ(heard[1].phase, TouchPhase::Ended);
}
