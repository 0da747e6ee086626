/*
 * Keeps an ordered list of children in step with their parent pointers and passes events, bounds,
 * hit tests and drawing down the tree. Order is depth: render() draws from first to last and
 * hitTest() asks from last to first, so what is drawn on top is touched first. Adding links the
 * child before its events go out, while removal sends its events before unlinking, so the child is
 * attached when either round starts. Listeners may change the tree, so parent and index are
 * checked again after an event.
 */
#include "engine/display/DisplayObjectContainer.h"

#include "engine/display/Stage.h"
#include "engine/render/RenderSupport.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

namespace {

[[noreturn]] void badIndex(const char* what, int index, int size) {
    throw std::out_of_range(std::string("DisplayObjectContainer::") + what + ": index " +
                            std::to_string(index) + " outside 0.." + std::to_string(size));
}

using Held = std::pair<std::shared_ptr<DisplayObject>, DisplayObject*>;

// A parent is listed, and so hears the event, before its children. Nodes without a listener for
// the type are passed over, but their children are still searched.
void collectListening(DisplayObject& node, std::string_view type, std::vector<Held>& out) {
    if (node.hasEventListener(type)) {
        out.emplace_back(node.weak_from_this().lock(), &node);
    }
    if (auto* c = node.asContainer()) {
        const int n = c->numChildren();
        for (int i = 0; i < n; ++i) {
            collectListening(*c->getChildAt(i), type, out);
        }
    }
}

void deliver(std::vector<Held>& targets, const char* type, const std::any& data) {
    for (auto& [hold, target] : targets) {
        // A node a listener disposed or took off the stage meanwhile hears nothing more.
        if (target->isDisposed() ||
            (type == std::string_view(Event::ADDED_TO_STAGE) && !target->isOnStage())) {
            continue;
        }
        // Each target gets a fresh event that does not bubble, so stopping it in one node does not
        // keep it from the others.
        Event event(type, false, data);
        target->dispatchEvent(event);
    }
}

/// The broadcast lists of one thread, by nesting depth.
struct BroadcastLists {
    std::vector<std::vector<Held>> lists;
    std::size_t depth = 0;
    ~BroadcastLists();
};
thread_local bool t_broadcastListsGone = false; // trivially destroyed: readable to the very end
thread_local BroadcastLists t_broadcastLists;
BroadcastLists::~BroadcastLists() {
    t_broadcastListsGone = true;
}

} // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    // A child may outlive its container through another shared_ptr; clearing its parent keeps that
    // raw pointer from dangling.
    for (auto& child : _children) {
        child->setParent(nullptr);
    }
}

void DisplayObjectContainer::broadcast(DisplayObject& node, const char* type, const std::any& data) {
    // Collect first: listeners may add, remove or dispose nodes while the event goes round. A
    // listener may broadcast again, so each nesting depth has its own list; the lists keep their
    // room from frame to frame. Past the thread's end (objects let go in exit handlers) a list
    // of the call's own does.
    if (t_broadcastListsGone) {
        std::vector<Held> targets;
        collectListening(node, type, targets);
        deliver(targets, type, data);
        return;
    }
    BroadcastLists& b = t_broadcastLists;
    if (b.lists.size() <= b.depth)
        b.lists.resize(b.depth + 1);
    // The list is moved out because a nested broadcast may resize b.lists, which would invalidate
    // a reference into it. Moving also keeps the room it has already grown.
    std::vector<Held> targets = std::move(b.lists[b.depth]);
    targets.clear();
    ++b.depth;
    // The guard also runs when a listener throws: it steps the depth back, lets go of the held
    // nodes and returns the emptied list to its slot for the next broadcast at this depth.
    struct Unwind {
        BroadcastLists& b;
        std::vector<Held>& targets;
        ~Unwind() {
            --b.depth;
            targets.clear();
            b.lists[b.depth] = std::move(targets);
        }
    } unwind{b, targets};
    collectListening(node, type, targets);
    deliver(targets, type, data);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    // A child already here goes to the last index, since its own slot is counted; a new one goes
    // one past the end. With 3 children that is index 2 or 3.
    const int top = child && child->parent() == this ? numChildren() - 1 : numChildren();
    return addChildAt(std::move(child), top);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child,
                                                                  int index) {
    if (!child) {
        throw std::invalid_argument("DisplayObjectContainer::addChildAt: null child");
    }
    // contains() walks up from this node, so it finds the child if that is an ancestor. Linking it
    // here would close a loop, and walks along the parents would not end.
    if (child.get() == this || (child->asContainer() && child->asContainer()->contains(this))) {
        throw std::invalid_argument(
            "DisplayObjectContainer::addChildAt: a node cannot be added inside itself");
    }
    if (child->asStage()) {
        throw std::invalid_argument("DisplayObjectContainer::addChildAt: the stage cannot be a child");
    }
    if (child->parent() == this) {
        // Reordering within the same parent sends no added or removed events, and an index out of
        // range is clamped here instead of rejected.
        setChildIndex(child.get(), std::clamp(index, 0, numChildren() - 1));
        return child;
    }
    if (index < 0 || index > numChildren()) {
        badIndex("addChildAt", index, numChildren());
    }
    child->removeFromParent();
    // A listener of "removed" may have changed this container: keep the index in range.
    index = std::min(index, numChildren());
    _children.insert(_children.begin() + index, child);
    child->setParent(this);

    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    // An ADDED listener may have taken the child away again, so the stage event goes out only if
    // the child still belongs here and this container is on a stage.
    if (child->parent() == this && stage()) {
        broadcast(*child, Event::ADDED_TO_STAGE);
    }
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose) {
    const int index = getChildIndex(child);
    if (index < 0) {
        return nullptr;
    }
    return removeChildAt(index, dispose);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) {
        badIndex("removeChildAt", index, numChildren());
    }
    std::shared_ptr<DisplayObject> child = _children[static_cast<std::size_t>(index)];
    Event removed(Event::REMOVED, true);
    child->dispatchEvent(removed);
    if (child->parent() == this && stage()) {
        broadcast(*child, Event::REMOVED_FROM_STAGE);
    }
    // Listeners may have moved things around: look the child up again (where it stood first, so
    // that emptying a long container from its end stays linear).
    const bool stayed = index < numChildren() && _children[static_cast<std::size_t>(index)] == child;
    const int now = stayed ? index : getChildIndex(child.get());
    // A listener may have removed the child itself; then there is nothing left to unlink, but a
    // requested disposal still follows.
    if (now >= 0) {
        _children.erase(_children.begin() + now);
        child->setParent(nullptr);
    }
    if (dispose) {
        child->dispose();
    }
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeLastChild(bool dispose) {
    if (_children.empty()) {
        return nullptr;
    }
    return removeChildAt(numChildren() - 1, dispose);
}

void DisplayObjectContainer::removeChildren(int begin, int end, bool dispose) {
    // A negative end, or one past the last child, means up to the end: with 5 children, begin 2
    // and end -1 remove 3.
    if (end < 0 || end > numChildren()) {
        end = numChildren();
    }
    if (begin < 0 || begin > end) {
        badIndex("removeChildren", begin, numChildren());
    }
    // begin stays fixed because each removal shifts the next child into its place. The second test
    // stops the loop early if listeners removed children as well.
    for (int n = end - begin; n > 0 && begin < numChildren(); --n) {
        removeChildAt(begin, dispose);
    }
}

const std::shared_ptr<DisplayObject>& DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) {
        badIndex("getChildAt", index, numChildren());
    }
    return _children[static_cast<std::size_t>(index)];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (const auto& child : _children) {
        if (child->name() == name) {
            return child;
        }
    }
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < _children.size(); ++i) {
        if (_children[i].get() == child) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    const int old = getChildIndex(child);
    if (old < 0) {
        throw std::invalid_argument("DisplayObjectContainer::setChildIndex: not a child");
    }
    if (index < 0 || index >= numChildren()) {
        badIndex("setChildIndex", index, numChildren());
    }
    auto node = std::move(_children[static_cast<std::size_t>(old)]);
    // index refers to the list after this erase: moving A in A B C to index 2 gives B C A.
    _children.erase(_children.begin() + old);
    _children.insert(_children.begin() + index, std::move(node));
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    const int ia = getChildIndex(a);
    const int ib = getChildIndex(b);
    if (ia < 0 || ib < 0) {
        throw std::invalid_argument("DisplayObjectContainer::swapChildren: not a child");
    }
    std::swap(_children[static_cast<std::size_t>(ia)], _children[static_cast<std::size_t>(ib)]);
}

bool DisplayObjectContainer::contains(const DisplayObject* node) const {
    for (const DisplayObject* n = node; n; n = n->parent()) {
        if (n == this) {
            return true;
        }
    }
    return false;
}

Rect DisplayObjectContainer::boundsThrough(const Matrix& toTarget) const {
    bool any = false;
    float l = 0.f, t = 0.f, r = 0.f, b = 0.f;
    for (const auto& child : _children) {
        if (!child->visible()) {
            continue;
        }
        // The matrices are concatenated all the way down, so each leaf is measured directly in the
        // target space. Transforming a child's finished box instead would box it twice and enlarge
        // the bounds of rotated content.
        const Rect cb = child->boundsThrough(child->transformationMatrix().concat(toTarget));
        // The first visible child seeds the box; starting from the zeros would wrongly pull the
        // target's origin into it.
        if (!any) {
            l = cb.x, t = cb.y, r = cb.right(), b = cb.bottom();
            any = true;
        } else {
            l = std::min(l, cb.x), t = std::min(t, cb.y);
            r = std::max(r, cb.right()), b = std::max(b, cb.bottom());
        }
    }
    // With no visible child the result is the plain node's zero-size rectangle at the transformed
    // origin.
    return any ? Rect{l, t, r - l, b - t} : DisplayObject::boundsThrough(toTarget);
}

DisplayObject* DisplayObjectContainer::hitTest(Point local) {
    if (!visible() || !touchable()) {
        return nullptr;
    }
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* child = _children[static_cast<std::size_t>(i)].get();
        if (!child->visible() || !child->touchable()) {
            continue;
        }
        const Point childLocal = child->transformationMatrix().inverted().transform(local);
        if (DisplayObject* hit = child->hitTest(childLocal)) {
            return hit;
        }
    }
    return nullptr;
}

void DisplayObjectContainer::render(RenderSupport& support, float parentAlpha) {
    if (isDisposed()) {
        return;
    }
    const bool clipped = !_clipRect.isEmpty();
    if (clipped && !support.pushClip(_clipRect)) {
        // The clip is popped even when pushClip() returns false, which keeps pushes and pops
        // paired.
        support.popClip();
        return;
    }
    // Alpha multiplies down the tree: a container at 0.5 inside another at 0.5 passes 0.25 to its
    // children.
    const float a = parentAlpha * alpha();
    for (std::size_t i = 0; i < _children.size(); ++i) {
        DisplayObject& child = *_children[i];
        if (!child.visible() || child.alpha() <= 0.f) {
            continue;
        }
        support.pushMatrix(child.transformationMatrix());
        child.render(support, a);
        support.popMatrix();
    }
    if (clipped) {
        support.popClip();
    }
}

void DisplayObjectContainer::dispose() {
    // Dispose from a snapshot: a child's dispose may run code that touches this list.
    auto children = std::move(_children);
    _children.clear();
    for (auto& child : children) {
        // Children are unlinked before they are disposed, and this path sends them no removed
        // events.
        child->setParent(nullptr);
        child->dispose();
    }
    DisplayObject::dispose();
}

} // namespace engine
