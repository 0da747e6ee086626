#pragma once

#include "engine/display/DisplayObject.h"

#include <memory>
#include <vector>

namespace engine {

/// A node with ordered children; later children are drawn on top and take touches first.
/// Adding fires "added" (bubbling) on the child and, when the parent is on the stage,
/// "addedToStage" on the child and every node below it; removing fires "removed" and
/// "removedFromStage" the same way. Bad indices throw std::out_of_range.
class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    /// Adds (or moves to the top) a child; returns it. A child moves from its old parent.
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    /// `index` 0..numChildren(); a present child moves to `index` (clamped).
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    /// Returns the removed child (nullptr when it is not a child).
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child, bool dispose = false);
    std::shared_ptr<DisplayObject> removeChildAt(int index, bool dispose = false);
    /// Removes the top child; nullptr when there is none.
    std::shared_ptr<DisplayObject> removeLastChild(bool dispose = false);
    /// Removes children [begin, end); end < 0 means to the last one.
    void removeChildren(int begin = 0, int end = -1, bool dispose = false);

    int numChildren() const { return static_cast<int>(_children.size()); }
    /// Makes room for `count` children, so that adding them later allocates nothing.
    void reserveChildren(std::size_t count) { _children.reserve(count); }
    const std::shared_ptr<DisplayObject>& getChildAt(int index) const;
    /// First child of that name, or nullptr.
    std::shared_ptr<DisplayObject> getChildByName(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const; ///< -1 when not a child
    void setChildIndex(const DisplayObject* child, int index);
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    bool contains(const DisplayObject* node) const; ///< itself or a descendant

    /// Clips drawing of the whole subtree (also of children added later) to `rect` in this
    /// node's space; an empty rect removes the clip. It limits drawing only: bounds and hit
    /// tests ignore it (collision boxes under a mask keep their full size).
    void setClipRect(const Rect& rect) { _clipRect = rect; }
    const Rect& clipRect() const { return _clipRect; }

    DisplayObjectContainer* asContainer() override { return this; }
    const DisplayObjectContainer* asContainer() const override { return this; }
    DisplayObject* hitTest(Point local) override;
    void render(RenderSupport& support, float parentAlpha) override;
    /// Disposes every child and lets go of them.
    void dispose() override;

protected:
    Rect boundsThrough(const Matrix& toTarget) const override;
    /// Fires `type` (not bubbling) on `node` and every node below it that listens for it;
    /// listeners may change the tree meanwhile.
    static void broadcast(DisplayObject& node, const char* type, const std::any& data = {});

private:
    std::vector<std::shared_ptr<DisplayObject>> _children;
    Rect _clipRect;
};

/// The plain container the game builds its screens from.
class Sprite : public DisplayObjectContainer {};

} // namespace engine
