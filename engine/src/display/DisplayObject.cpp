/*
 * Keeps a node's position, pivot, scale and rotation, and maps points and bounds between
 * coordinate spaces through the parent chain. Setters for these values only mark the matrix as
 * changed, and the next transformationMatrix() call rebuilds it. getBounds() finds the matrix to
 * the target space and leaves the measuring to boundsThrough(), which containers override to cover
 * their children. Events reach this node's listeners first and then, if they bubble, those of its
 * ancestors.
 */
#include "engine/display/DisplayObject.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"

#include <array>
#include <cmath>
#include <vector>

namespace engine {

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

void DisplayObject::setX(float v) {
    _x = v;
    markTransformChanged();
}
void DisplayObject::setY(float v) {
    _y = v;
    markTransformChanged();
}
void DisplayObject::setPivotX(float v) {
    _pivotX = v;
    markTransformChanged();
}
void DisplayObject::setPivotY(float v) {
    _pivotY = v;
    markTransformChanged();
}
void DisplayObject::setScaleX(float v) {
    _scaleX = v;
    markTransformChanged();
}
void DisplayObject::setScaleY(float v) {
    _scaleY = v;
    markTransformChanged();
}
void DisplayObject::setRotation(float radians) {
    _rotation = radians;
    markTransformChanged();
}
void DisplayObject::setAlpha(float v) {
    _alpha = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}

float DisplayObject::width() const {
    return getBounds(_parent).width;
}
float DisplayObject::height() const {
    return getBounds(_parent).height;
}

void DisplayObject::setWidth(float v) {
    // Measure at unit scale (keeping a mirror), then scale to reach the asked width.
    const float old = _scaleX;
    const float sign = old < 0.f ? -1.f : 1.f;
    setScaleX(sign);
    const float w = width();
    // The size at scale 1 gives the factor: unrotated content 50 wide, asked for 100, gets scale
    // 2, or -2 when mirrored. If the measured width is 0 no factor can reach the asked width, so
    // the old scale is put back.
    setScaleX(w != 0.f ? sign * v / w : old);
}

void DisplayObject::setHeight(float v) {
    const float old = _scaleY;
    const float sign = old < 0.f ? -1.f : 1.f;
    setScaleY(sign);
    const float h = height();
    setScaleY(h != 0.f ? sign * v / h : old);
}

Matrix DisplayObject::transformationMatrix() const {
    if (_matrixDirty) {
        Matrix m;
        if (_rotation == 0.f) {
            m.a = _scaleX;
            m.d = _scaleY;
        } else {
            const float cs = std::cos(_rotation);
            const float sn = std::sin(_rotation);
            m.a = _scaleX * cs;
            m.b = _scaleX * sn;
            m.c = -_scaleY * sn;
            m.d = _scaleY * cs;
        }
        // The translation carries the pivot onto (x, y): unrotated, with x 100, pivotX 10 and
        // scale 2, tx is 80, and the local x of 10 lands on 10 * 2 + 80 = 100.
        m.tx = _x - _pivotX * m.a - _pivotY * m.c;
        m.ty = _y - _pivotX * m.b - _pivotY * m.d;
        _matrix = m;
        _matrixDirty = false;
    }
    return _matrix;
}

namespace {

int depthOf(const DisplayObject* node) {
    int depth = 0;
    for (const DisplayObject* p = node->parent(); p; p = p->parent()) {
        ++depth;
    }
    return depth;
}

/// Transform from `node` up to (not including) `ancestor`; nullptr: through the root itself.
Matrix matrixUpTo(const DisplayObject* node, const DisplayObject* ancestor) {
    Matrix m;
    // Each step appends the parent's matrix after those below it, so the result takes a local
    // point outward.
    for (const DisplayObject* n = node; n && n != ancestor; n = n->parent()) {
        m = m.concat(n->transformationMatrix());
    }
    return m;
}

} // namespace

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (targetSpace == this) {
        return {};
    }
    // Null has to be handled before targetSpace->parent() is read below.
    if (targetSpace == nullptr) {
        return matrixUpTo(this, nullptr);
    }
    if (targetSpace == _parent) {
        return transformationMatrix();
    }
    if (targetSpace->parent() == this) {
        return targetSpace->transformationMatrix().inverted();
    }
    // Find the common ancestor by walking both nodes up to the same depth.
    const DisplayObject* a = this;
    const DisplayObject* b = targetSpace;
    int da = depthOf(a);
    int db = depthOf(b);
    // With depths 5 and 3 the deeper node climbs 2 steps first; from then on both climb together
    // until they meet.
    while (da > db) {
        a = a->parent();
        --da;
    }
    while (db > da) {
        b = b->parent();
        --db;
    }
    while (a && b && a != b) {
        a = a->parent();
        b = b->parent();
    }
    const DisplayObject* common = (a == b) ? a : nullptr; // nullptr: separate trees, meet globally
    const Matrix up = matrixUpTo(this, common);
    const Matrix targetUp = matrixUpTo(targetSpace, common);
    // Goes up to the common ancestor, then down to the target by inverting the target's own way
    // up.
    return up.concat(targetUp.inverted());
}

Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    return boundsThrough(getTransformationMatrix(targetSpace));
}

Rect DisplayObject::boundsThrough(const Matrix& toTarget) const {
    // A plain node has no extent of its own: its bounds are a zero-size rectangle at its
    // transformed origin.
    const Point origin = toTarget.transform(Point{0.f, 0.f});
    return {origin.x, origin.y, 0.f, 0.f};
}

Point DisplayObject::localToGlobal(Point local) const {
    return getTransformationMatrix(nullptr).transform(local);
}

Point DisplayObject::globalToLocal(Point global) const {
    return getTransformationMatrix(nullptr).inverted().transform(global);
}

DisplayObject* DisplayObject::hitTest(Point local) {
    if (!_visible || !_touchable) {
        return nullptr;
    }
    return getBounds(this).contains(local) ? this : nullptr;
}

DisplayObject* DisplayObject::root() {
    DisplayObject* n = this;
    while (n->parent()) {
        n = n->parent();
    }
    return n;
}

Stage* DisplayObject::stage() {
    return root()->asStage();
}

void DisplayObject::removeFromParent(bool dispose) {
    if (_parent) {
        // The parent does the removal and, on request, the disposal; without a parent only the
        // disposal is left to do.
        _parent->removeChild(this, dispose);
    } else if (dispose) {
        this->dispose();
    }
}

void DisplayObject::dispose() {
    // Disposal drops the listeners and sets the flag, but neither detaches the node from its
    // parent nor frees it.
    removeEventListeners();
    _disposed = true;
}

EventDispatcher* DisplayObject::bubbleParent() const {
    return _parent;
}

void DisplayObject::dispatchEvent(Event& event) {
    // Hold this node (and, for bubbling events, the whole chain as it stands now) so a listener
    // that removes or disposes any of them cannot free an object still being dispatched to.
    std::shared_ptr<DisplayObject> self = weak_from_this().lock();
    beginDispatch(event, this);
    if (!event.bubbles() || !_parent) {
        invokeListeners(event);
        return;
    }
    // The chain as it stands now, held in place (no allocation) unless the tree is deeper.
    constexpr std::size_t kHeld = 24;
    std::array<std::shared_ptr<DisplayObject>, kHeld> held;
    // Raw pointers are kept beside the owning ones because weak_from_this().lock() gives null for
    // a node that no shared_ptr owns, such as one on the stack.
    std::array<DisplayObject*, kHeld> heldRaw{};
    std::vector<std::shared_ptr<DisplayObject>> deeper;
    std::vector<DisplayObject*> deeperRaw;
    std::size_t depth = 0;
    for (DisplayObject* n = _parent; n; n = n->parent(), ++depth) {
        if (depth < kHeld) {
            held[depth] = n->weak_from_this().lock();
            heldRaw[depth] = n;
        } else {
            deeper.push_back(n->weak_from_this().lock());
            deeperRaw.push_back(n);
        }
    }
    invokeListeners(event);
    // This follows the captured chain, so a listener that moves the node to another parent does
    // not change who hears the event.
    for (std::size_t i = 0; i < depth; ++i) {
        if (event.stopsPropagation()) {
            break;
        }
        (i < kHeld ? heldRaw[i] : deeperRaw[i - kHeld])->invokeListeners(event);
    }
}

} // namespace engine
