// Display tree: child list operations, tree events, transforms and bounds.
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The name doubles as the node's mark in the order strings, so single letters keep those readable.
std::shared_ptr<Quad> namedQuad(const std::string& name, float w = 10.f, float h = 10.f) {
    auto q = std::make_shared<Quad>(w, h);
    q->setName(name);
    return q;
}

// Joins the children's names from index 0, the back, to the top, so a whole child list can be
// compared as one string such as "abcd".
std::string order(const DisplayObjectContainer& c) {
    std::string s;
    for (int i = 0; i < c.numChildren(); ++i) {
        s += c.getChildAt(i)->name();
    }
    return s;
}

// Compares with a small tolerance, since rotations by a float value of pi leave rounding errors
// that an exact comparison would reject.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-4f);
    EXPECT_NEAR(r.y, y, 1e-4f);
    EXPECT_NEAR(r.width, w, 1e-4f);
    EXPECT_NEAR(r.height, h, 1e-4f);
}

} // namespace

// One operation on a root holding a, b, c and d, with the child order it must leave. The operation
// is a plain function pointer, so its lambda cannot capture anything.
struct TreeCase {
    const char* what;
    void (*op)(Sprite&);
    const char* expected;
};

class TreeOps : public ::testing::TestWithParam<TreeCase> {};

// Checks the parent links as well as the order: a move that fixed the list but left a child
// pointing at another parent, or at none, would otherwise pass.
TEST_P(TreeOps, ChildOrder) {
    auto root = std::make_shared<Sprite>();
    for (const char* n : {"a", "b", "c", "d"}) {
        root->addChild(namedQuad(n));
    }
    GetParam().op(*root);
    EXPECT_EQ(order(*root), GetParam().expected) << GetParam().what;
    for (int i = 0; i < root->numChildren(); ++i) {
        EXPECT_EQ(root->getChildAt(i)->parent(), root.get());
    }
}

// Target indices count after the moved child is taken out: moving d to 1 gives "adbc", and moving
// a to 3 gives "bcda". Ranges leave out their end, so [1,3) removes b and c only.
INSTANTIATE_TEST_SUITE_P(
    Display, TreeOps,
    ::testing::Values(
        TreeCase{"add on top", [](Sprite& s) { s.addChild(namedQuad("e")); }, "abcde"},
        TreeCase{"add at 0 goes behind all", [](Sprite& s) { s.addChildAt(namedQuad("e"), 0); }, "eabcd"},
        TreeCase{"add at 2", [](Sprite& s) { s.addChildAt(namedQuad("e"), 2); }, "abecd"},
        TreeCase{"add at end", [](Sprite& s) { s.addChildAt(namedQuad("e"), 4); }, "abcde"},
        TreeCase{"re-adding a child moves it on top", [](Sprite& s) { s.addChild(s.getChildAt(0)); }, "bcda"},
        TreeCase{"re-adding the top child keeps order", [](Sprite& s) { s.addChild(s.getChildAt(3)); },
                 "abcd"},
        TreeCase{"addChildAt of a present child moves it",
                 [](Sprite& s) { s.addChildAt(s.getChildAt(3), 1); }, "adbc"},
        TreeCase{"remove at 1", [](Sprite& s) { s.removeChildAt(1); }, "acd"},
        TreeCase{"remove last child", [](Sprite& s) { s.removeLastChild(); }, "abc"},
        TreeCase{"remove by pointer", [](Sprite& s) { s.removeChild(s.getChildByName("c").get()); }, "abd"},
        TreeCase{"remove a stranger does nothing", [](Sprite& s) { s.removeChild(namedQuad("x").get()); },
                 "abcd"},
        TreeCase{"remove all", [](Sprite& s) { s.removeChildren(); }, ""},
        TreeCase{"remove range [1,3)", [](Sprite& s) { s.removeChildren(1, 3); }, "ad"},
        TreeCase{"remove from 2 to the end", [](Sprite& s) { s.removeChildren(2); }, "ab"},
        TreeCase{"set child index to the front", [](Sprite& s) { s.setChildIndex(s.getChildAt(0).get(), 3); },
                 "bcda"},
        TreeCase{"set child index to the back", [](Sprite& s) { s.setChildIndex(s.getChildAt(2).get(), 0); },
                 "cabd"},
        TreeCase{"swap", [](Sprite& s) { s.swapChildren(s.getChildAt(0).get(), s.getChildAt(3).get()); },
                 "dbca"},
        TreeCase{"removeFromParent", [](Sprite& s) { s.getChildAt(1)->removeFromParent(); }, "acd"},
        TreeCase{"a child moves from its old parent",
                 [](Sprite& s) {
                     // The second parent lives only until the lambda returns; what counts is that
                     // adding the child there took it out of the first list.
                     auto other = std::make_shared<Sprite>();
                     other->addChild(s.getChildAt(0));
                 },
                 "bcd"}));

TEST(DisplayTree, LookupsAndErrors) {
    auto root = std::make_shared<Sprite>();
    auto a = root->addChild(namedQuad("hand"));
    auto b = root->addChild(namedQuad("icon"));
    EXPECT_EQ(root->getChildByName("icon"), b);
    EXPECT_EQ(root->getChildByName("pilot"), nullptr);
    // Lookup must follow the current name, not the one the child had when it was added.
    b->setName("pilot");
    EXPECT_EQ(root->getChildByName("pilot"), b);
    EXPECT_EQ(root->getChildIndex(b.get()), 1);
    // The two queries treat the node itself differently: it has no index among its own children,
    // but contains answers true for it.
    EXPECT_EQ(root->getChildIndex(root.get()), -1);
    EXPECT_TRUE(root->contains(a.get()));
    EXPECT_TRUE(root->contains(root.get()));
    EXPECT_FALSE(std::static_pointer_cast<DisplayObject>(a) == nullptr);

    // With two children, 2 is past the last valid index for reading, though it would still be a
    // valid place to insert, as the "add at end" case shows for four children.
    EXPECT_THROW(root->getChildAt(2), std::out_of_range);
    EXPECT_THROW(root->removeChildAt(-1), std::out_of_range);
    EXPECT_THROW(root->addChildAt(namedQuad("x"), 5), std::out_of_range);
    // Adding a node to itself, or below to one of its descendants, would make a cycle of parents
    // that own each other, so both are refused with an exception.
    EXPECT_THROW(root->addChild(root), std::invalid_argument);
    auto inner = std::make_shared<Sprite>();
    root->addChild(inner);
    EXPECT_THROW(inner->addChild(root), std::invalid_argument) << "a node cannot go inside its own subtree";
    // Also shows that the refused add left the list alone: inner is still the last child.
    EXPECT_EQ(root->removeLastChild(), inner);
    auto empty = std::make_shared<Sprite>();
    EXPECT_EQ(empty->removeLastChild(), nullptr);
}

// Follows a three-level subtree, screen, widget and leaf, as it joins the stage, is moved within
// it, leaves and joins again.
TEST(DisplayTree, StageEventsFireOnEveryAddToTheStage) {
    auto stage = std::make_shared<Stage>(100.f, 100.f);
    auto screen = std::make_shared<Sprite>();
    auto widget = std::make_shared<Sprite>();
    auto leaf = namedQuad("leaf");
    widget->addChild(leaf);
    screen->addChild(widget);

    std::vector<std::string> log;
    // Tells the widget's own event from one sent to another node. The single "self" entry shows
    // that the leaf's arrival on the stage does not bubble up through the widget.
    widget->addEventListener(Event::ADDED_TO_STAGE, [&](Event& e) {
        log.push_back("widget:" + std::string(e.target() == widget.get() ? "self" : "other"));
    });
    int leafBuilds = 0;
    leaf->addEventListenerOnce(Event::ADDED_TO_STAGE, [&](Event&) { ++leafBuilds; });
    int removed = 0;
    leaf->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { ++removed; });
    int bubbledAdded = 0;
    // Only the screen is newly added to a parent here, so the stage hears one event and not one
    // for each descendant.
    stage->addEventListener(Event::ADDED, [&](Event&) { ++bubbledAdded; });

    EXPECT_FALSE(widget->isOnStage());
    stage->addChild(screen); // the whole subtree joins the stage
    EXPECT_TRUE(leaf->isOnStage());
    EXPECT_EQ(leaf->stage(), stage.get());
    EXPECT_EQ(log, std::vector<std::string>{"widget:self"});
    EXPECT_EQ(leafBuilds, 1);
    EXPECT_EQ(bubbledAdded, 1) << "\"added\" bubbles from the added child";

    stage->addChild(screen); // already there: moving to the top is no new arrival
    EXPECT_EQ(log.size(), 1u);

    // Removing the top of the subtree must reach the leaf two levels down.
    screen->removeFromParent();
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(leaf->isOnStage());
    stage->addChild(screen);
    EXPECT_EQ(log.size(), 2u) << "added again: the event fires again";
    EXPECT_EQ(leafBuilds, 1) << "the once-listener is gone after its first call";
}

// Guards the walk that announces a new subtree: a listener may remove and dispose nodes the walk
// has not reached yet, and add new ones, without the removed node being called.
TEST(DisplayTree, AddedToStageListenerMayRebuildTheTree) {
    auto stage = std::make_shared<Stage>(100.f, 100.f);
    auto screen = std::make_shared<Sprite>();
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    screen->addChild(a);
    screen->addChild(b);
    int bCalls = 0;
    // The first widget takes its sibling off the stage before the sibling hears the event.
    a->addEventListenerOnce(Event::ADDED_TO_STAGE, [&](Event&) {
        // The test still holds b, so the node outlives its removal and only the missing call is
        // checked.
        b->removeFromParent(true);
        a->addChild(namedQuad("built"));
    });
    b->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { ++bCalls; });
    stage->addChild(screen);
    EXPECT_EQ(bCalls, 0);
    EXPECT_EQ(order(*a), "built");
    EXPECT_EQ(screen->numChildren(), 1);
}

// The test keeps its own pointers to child and leaf, so both can still be examined after the tree
// has let go of them.
TEST(DisplayTree, DisposeIsRecursiveAndIdempotent) {
    auto root = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    auto leaf = namedQuad("leaf");
    child->addChild(leaf);
    root->addChild(child);
    int heard = 0;
    leaf->addEventListener("ping", [&](Event&) { ++heard; });
    // The second argument asks for disposal along with the removal; it must run down to the leaf,
    // not stop at the direct child.
    root->removeChildAt(0, true);
    EXPECT_TRUE(child->isDisposed());
    EXPECT_TRUE(leaf->isDisposed());
    EXPECT_EQ(leaf->parent(), nullptr);
    EXPECT_EQ(root->numChildren(), 0);
    leaf->dispatchEventWith("ping");
    EXPECT_EQ(heard, 0) << "dispose drops listeners";
    child->dispose(); // twice is fine
    EXPECT_TRUE(child->isDisposed());
}

TEST(DisplayTransform, SizeSettersScaleAndKeepMirror) {
    auto q = std::make_shared<Quad>(200.f, 100.f);
    // The setter works through the scale: 50 / 200 gives 0.25, and the height stays as it was.
    q->setWidth(50.f);
    EXPECT_FLOAT_EQ(q->scaleX(), 0.25f);
    EXPECT_FLOAT_EQ(q->width(), 50.f);
    EXPECT_FLOAT_EQ(q->height(), 100.f);
    q->setScaleY(-1.f);
    // The size has no sign, so the setter must take the sign from the old scale: 300 / 100 is 3,
    // applied as -3.
    q->setHeight(300.f);
    EXPECT_FLOAT_EQ(q->scaleY(), -3.f) << "a mirrored node stays mirrored";
    EXPECT_FLOAT_EQ(q->height(), 300.f);

    auto empty = std::make_shared<Sprite>();
    // The width is zero here, so working out a scale from it would mean dividing by zero.
    empty->setWidth(40.f); // nothing to measure: scale stays
    EXPECT_FLOAT_EQ(empty->scaleX(), 1.f);
    EXPECT_FLOAT_EQ(empty->width(), 0.f);
}

TEST(DisplayTransform, LocalGlobalRoundTrip) {
    auto stage = std::make_shared<Stage>(540.f, 960.f);
    auto layer = std::make_shared<Sprite>();
    layer->setX(100.f);
    layer->setY(50.f);
    layer->setScale(2.f);
    auto node = std::make_shared<Sprite>();
    node->setX(10.f);
    node->setRotation(std::numbers::pi_v<float> / 2.f); // quarter turn clockwise
    layer->addChild(node);
    stage->addChild(layer);

    const Point g = node->localToGlobal(Point{5.f, 0.f});
    EXPECT_NEAR(g.x, 120.f, 1e-4f); // (10 + 0) * 2 + 100
    EXPECT_NEAR(g.y, 60.f, 1e-4f);  // (0 + 5) * 2 + 50: x axis now points down
    const Point back = node->globalToLocal(g);
    EXPECT_NEAR(back.x, 5.f, 1e-4f);
    EXPECT_NEAR(back.y, 0.f, 1e-4f);

    // Moving a node to another container keeps its screen position via globalToLocal.
    auto other = std::make_shared<Sprite>();
    other->setX(-30.f);
    stage->addChild(other);
    // The node's origin is at (10 * 2 + 100, 0 * 2 + 50) = (120, 50) on the stage. The other
    // container starts at x -30, so the same spot is (150, 50) inside it.
    const Point local = other->globalToLocal(node->localToGlobal(Point{}));
    EXPECT_NEAR(local.x, 150.f, 1e-4f);
    EXPECT_NEAR(local.y, 50.f, 1e-4f);
}

// Checks bounds measured in a node's own space, its parent's, a child's, a sibling's and the
// stage's, under mirroring, rotation, pivot and scale.
TEST(DisplayBounds, RotatedMirroredScaledAndHitBoxes) {
    auto stage = std::make_shared<Stage>(540.f, 960.f);
    auto enemy = std::make_shared<Sprite>();
    enemy->setX(100.f);
    enemy->setY(200.f);
    stage->addChild(enemy);

    auto look = std::make_shared<Sprite>(); // the current look, hidden while parked
    look->addChild(std::make_shared<Quad>(80.f, 60.f));
    enemy->addChild(look);
    auto hitBox = std::make_shared<Quad>(40.f, 30.f);
    hitBox->setX(20.f);
    hitBox->setY(15.f);
    hitBox->setAlpha(0.f); // never drawn, still measured
    enemy->addChild(hitBox);

    // The hit box ends at (60, 45), inside the 80 x 60 look, so the union is just the look.
    expectRect(enemy->getBounds(enemy.get()), 0.f, 0.f, 80.f, 60.f);
    // Visibility, unlike alpha, takes a node out of its parent's bounds.
    look->setVisible(false);
    expectRect(enemy->getBounds(enemy.get()), 20.f, 15.f, 40.f, 30.f); // only the hit box counts
    expectRect(hitBox->getBounds(nullptr), 120.f, 215.f, 40.f, 30.f);  // stage space
    expectRect(hitBox->getBounds(stage.get()), 120.f, 215.f, 40.f, 30.f);
    // The enemy's bounds start at (20, 15), which is the hit box's own position, so in the hit
    // box's space they start at (0, 0).
    expectRect(enemy->getBounds(hitBox.get()), 0.f, 0.f, 40.f, 30.f); // up to the parent and back down
    look->setVisible(true);

    // A mirrored half is drawn from its position leftwards.
    auto half = std::make_shared<Quad>(50.f, 20.f);
    half->setX(200.f);
    // Local x 0 to 50 becomes 200 down to 150, so the left edge is 150 and the width stays
    // positive.
    half->setScaleX(-1.f);
    auto holder = std::make_shared<Sprite>();
    holder->addChild(half);
    expectRect(holder->getBounds(holder.get()), 150.f, 0.f, 50.f, 20.f);

    // Rotation about the top-left corner by a quarter turn clockwise.
    auto leg = std::make_shared<Quad>(40.f, 10.f);
    leg->setRotation(std::numbers::pi_v<float> / 2.f);
    holder->addChild(leg);
    // A quarter turn sends (x, y) to (-y, x): the 40 x 10 leg then spans x -10 to 0 and y 0 to 40.
    expectRect(leg->getBounds(holder.get()), -10.f, 0.f, 10.f, 40.f);

    // Pivot and scale: a node scaled about its centre.
    auto hole = std::make_shared<Quad>(100.f, 100.f);
    hole->setPivotX(50.f);
    hole->setPivotY(50.f);
    hole->setX(300.f);
    hole->setY(300.f);
    hole->setScale(0.5f);
    // The pivot lands on the node's position, so the left edge is 300 - 50 * 0.5 = 275 and the
    // size is 100 * 0.5 = 50. The node has no parent, so only its own transform applies.
    expectRect(hole->getBounds(nullptr), 275.f, 275.f, 50.f, 50.f);

    // Bounds of one node in a sibling's space.
    auto a = std::make_shared<Quad>(10.f, 10.f);
    a->setX(50.f);
    auto b = std::make_shared<Sprite>();
    b->setX(20.f);
    b->setScale(2.f);
    holder->addChild(a);
    holder->addChild(b);
    // Both share a parent: a starts 50 - 20 = 30 to the right of b, and b's scale of 2 halves that
    // to 15 and the size to 5.
    expectRect(a->getBounds(b.get()), 15.f, 0.f, 5.f, 5.f);
}

TEST(DisplayBounds, EmptyContainerHasZeroSizeAtItsOrigin) {
    auto parent = std::make_shared<Sprite>();
    auto empty = std::make_shared<Sprite>();
    empty->setX(30.f);
    empty->setY(40.f);
    parent->addChild(empty);
    // Having no size does not drop the position: the result is an empty box at the container's
    // place in its parent, not at (0, 0).
    expectRect(empty->getBounds(parent.get()), 30.f, 40.f, 0.f, 0.f);
    EXPECT_FLOAT_EQ(empty->width(), 0.f);
}

// A clip rectangle changes neither measuring nor hit tests: the bounds stay 100 x 100, and the
// point (50, 50), well outside the 10 x 10 clip, still hits the quad.
TEST(DisplayBounds, MaskLimitsDrawingOnly) {
    auto parent = std::make_shared<Sprite>();
    parent->addChild(std::make_shared<Quad>(100.f, 100.f));
    parent->setClipRect(Rect{0.f, 0.f, 10.f, 10.f});
    expectRect(parent->getBounds(parent.get()), 0.f, 0.f, 100.f, 100.f);
    EXPECT_NE(parent->hitTest(Point{50.f, 50.f}), nullptr);
}

TEST(Geometry, RectangleRelations) {
    const Rect a{0.f, 0.f, 10.f, 10.f};
    EXPECT_TRUE(a.intersects(Rect{5.f, 5.f, 10.f, 10.f}));
    EXPECT_FALSE(a.intersects(Rect{10.f, 0.f, 5.f, 5.f})) << "touching edges do not overlap";
    EXPECT_FALSE(a.intersects(Rect{2.f, 2.f, 0.f, 5.f})) << "a zero-width box hits nothing";
    // The overlap runs from x 5 to 10 and, as the other box reaches from y -5 to 5, from y 0 to 5.
    EXPECT_EQ(a.intersection(Rect{5.f, -5.f, 10.f, 10.f}), (Rect{5.f, 0.f, 5.f, 5.f}));
    // Boxes apart from each other must give an empty result.
    EXPECT_TRUE(a.intersection(Rect{20.f, 20.f, 1.f, 1.f}).isEmpty());
    // The union covers the gap between the boxes too, reaching to 20 + 5 = 25 both ways.
    EXPECT_EQ(a.unionWith(Rect{20.f, 20.f, 5.f, 5.f}), (Rect{0.f, 0.f, 25.f, 25.f}));
    EXPECT_EQ(a.unionWith(Rect{}), a);
    EXPECT_TRUE(a.contains(Point{0.f, 0.f}));
    EXPECT_FALSE(a.contains(Point{10.f, 5.f})) << "right and bottom edges are outside";
    Matrix m;
    m.scale(2.f, 3.f);
    m.translate(1.f, 1.f);
    // Going there and back must undo both the scale and the shift, whichever way the matrix
    // combines them.
    const Point p = m.inverted().transform(m.transform(Point{4.f, -2.f}));
    EXPECT_NEAR(p.x, 4.f, 1e-5f);
    EXPECT_NEAR(p.y, -2.f, 1e-5f);
    EXPECT_FLOAT_EQ(Point::distance(Point{0.f, 0.f}, Point{3.f, 4.f}), 5.f);
}

TEST(DisplayTree, EnterFrameReachesListenersOnTheStageOnly) {
    // The count is static and shared by all dispatchers, so the test compares with its starting
    // value instead of zero.
    const long before = EventDispatcher::enterFrameListenerCount();
    auto stage = std::make_shared<Stage>(100.f, 100.f);
    auto list = std::make_shared<Sprite>();
    auto offStage = std::make_shared<Sprite>();
    double seen = 0.0;
    int offCalls = 0;
    ListenerId id = list->addEventListener(Event::ENTER_FRAME,
                                           [&](Event& e) { seen += std::any_cast<double>(e.data()); });
    offStage->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++offCalls; });
    // Both listeners count even before their nodes are on a stage; being on the stage decides only
    // whether they are called.
    EXPECT_EQ(EventDispatcher::enterFrameListenerCount(), before + 2);
    stage->addChild(list);
    stage->broadcastEnterFrame(0.5);
    stage->broadcastEnterFrame(0.25);
    // The event carries the passed time as a double, and the two frames add up to 0.5 + 0.25.
    EXPECT_DOUBLE_EQ(seen, 0.75);
    EXPECT_EQ(offCalls, 0);
    // This takes out the first of the two counted listeners; the second goes with its node, and
    // the count is back where it began.
    list->removeEventListener(id);
    offStage.reset(); // a dispatcher that dies takes its listeners out of the count
    EXPECT_EQ(EventDispatcher::enterFrameListenerCount(), before);
}
