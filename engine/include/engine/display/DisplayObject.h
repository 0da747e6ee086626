#pragma once

#include "engine/events/EventDispatcher.h"
#include "engine/geom/Matrix.h"
#include "engine/geom/Rect.h"

#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class DisplayObjectContainer;
class Stage;
class RenderSupport;

/// A node of the display tree. Position is the top-left corner unless a pivot is set.
/// Nodes live in std::shared_ptr (std::make_shared); a parent owns its children.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

    float x() const { return _x; }
    float y() const { return _y; }
    void setX(float v);
    void setY(float v);
    float pivotX() const { return _pivotX; }
    float pivotY() const { return _pivotY; }
    void setPivotX(float v);
    void setPivotY(float v);
    float scaleX() const { return _scaleX; }
    float scaleY() const { return _scaleY; }
    /// Negative values mirror the node about its origin.
    void setScaleX(float v);
    void setScaleY(float v);
    void setScale(float v) {
        setScaleX(v);
        setScaleY(v);
    }
    /// Radians, clockwise.
    float rotation() const { return _rotation; }
    void setRotation(float radians);
    float alpha() const { return _alpha; }
    void setAlpha(float v);
    bool visible() const { return _visible; }
    void setVisible(bool v) { _visible = v; }
    /// An untouchable node (and its subtree) lets touches through to what lies below.
    bool touchable() const { return _touchable; }
    void setTouchable(bool v) { _touchable = v; }

    /// Size of the bounds in the parent's space; the setters scale the node to reach it.
    float width() const;
    float height() const;
    void setWidth(float v);
    void setHeight(float v);

    /// Bounds in the space of `targetSpace` (nullptr: the stage / root space). Allocates nothing.
    /// Children with visible == false are left out of a container's bounds; alpha-0 ones count.
    virtual Rect getBounds(const DisplayObject* targetSpace) const;
    /// The transform from this node's space to its parent's.
    Matrix transformationMatrix() const;
    /// The transform from this node's space to `targetSpace` (nullptr: the root space).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    /// The node's own area in its own space (leaves: their size; containers: their children).
    Rect localBounds() const { return getBounds(this); }

    /// The uppermost touchable, visible object under `local` (this node's space), or nullptr.
    /// Objects at zero alpha still take touches.
    virtual DisplayObject* hitTest(Point local);

    /// This node as a container / as the stage, or nullptr (cheaper than dynamic_cast).
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    virtual const DisplayObjectContainer* asContainer() const { return nullptr; }
    virtual Stage* asStage() { return nullptr; }

    /// The class the state dump names this node by; empty (the default): its C++ type's. A class
    /// that plays several named roles from data (one per planet, say) gives the role's name.
    virtual std::string dumpClass() const { return {}; }

    DisplayObjectContainer* parent() const { return _parent; }
    /// The top of the tree this node hangs in (itself when it has no parent).
    DisplayObject* root();
    /// The stage, when this node is on it; nullptr otherwise.
    Stage* stage();
    bool isOnStage() { return stage() != nullptr; }
    void removeFromParent(bool dispose = false);

    /// Frees what the node owns and drops its listeners; safe to call twice.
    virtual void dispose();
    bool isDisposed() const { return _disposed; }

    /// Draws the node (already known to be visible) with the accumulated alpha.
    virtual void render(RenderSupport& support, float parentAlpha) = 0;

    /// Display events bubble along parents; the whole chain stays alive while it runs.
    void dispatchEvent(Event& event) override;

protected:
    EventDispatcher* bubbleParent() const override;
    /// Bounds of this node's area mapped through `toTarget` (this node's space -> target space).
    /// Leaves override this; the default is an empty rect at the node's origin.
    virtual Rect boundsThrough(const Matrix& toTarget) const;

private:
    friend class DisplayObjectContainer;
    void setParent(DisplayObjectContainer* parent) { _parent = parent; }
    void markTransformChanged() { _matrixDirty = true; }

    std::string _name;
    float _x = 0.f, _y = 0.f, _pivotX = 0.f, _pivotY = 0.f;
    float _scaleX = 1.f, _scaleY = 1.f, _rotation = 0.f, _alpha = 1.f;
    bool _visible = true;
    bool _touchable = true;
    bool _disposed = false;
    DisplayObjectContainer* _parent = nullptr; // not owning: the parent owns this node
    mutable Matrix _matrix;                    // cached transformationMatrix()
    mutable bool _matrixDirty = true;
};

static_assert(!std::is_copy_constructible_v<DisplayObject>);

} // namespace engine
