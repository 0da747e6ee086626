#pragma once

#include <engine/display/DisplayObjectContainer.h>
#include <engine/display/Quad.h>

#include <memory>
#include <optional>

namespace platform {

/// A horizontally scrolling list of display objects: a fixed viewport (clipped), items laid out left
/// to right with a gap and padding, drag scrolling that keeps gliding after release (inertia) and
/// stops at the ends. Items keep their own touches: a touch on an item reaches the item first and
/// then scrolls the list, so an item tells a tap from a scroll by how far its touch travelled.
/// Disabled, the list neither scrolls nor lets its items be touched.
///
/// Inertia advances on "enterFrame" (or advance(), for a list off the stage).
class ScrollList : public engine::Sprite {
public:
    /// Glide slows by this factor every second.
    static constexpr double kFrictionPerSecond = 0.05;
    /// Below this speed (units a second) the glide stops.
    static constexpr float kStopSpeed = 10.f;

    ScrollList(float viewportWidth, float viewportHeight);
    ~ScrollList() override;

    float viewportWidth() const { return _width; }
    float viewportHeight() const { return _height; }
    void setGap(float gap);
    float gap() const { return _gap; }
    void setPadding(float left, float top, float right, float bottom);
    void setPadding(float all) { setPadding(all, all, all, all); }

    /// Adds an item at the end: only the new item is placed (after the last one), so the items
    /// already in the list keep their places until `layout()`.
    void addItem(std::shared_ptr<engine::DisplayObject> item);
    /// Adds an item at `index`; an item put anywhere but at the end lays the whole list out.
    void addItemAt(std::shared_ptr<engine::DisplayObject> item, int index);
    /// Takes an item out (the rest close up); nullptr when it is not an item of this list.
    std::shared_ptr<engine::DisplayObject> removeItem(engine::DisplayObject* item, bool dispose = false);
    void removeItems(bool dispose = false);
    int numItems() const;
    const std::shared_ptr<engine::DisplayObject>& itemAt(int index) const;
    /// Places the items again (after an item changed size); adding and removing do it themselves.
    void layout();

    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }

    /// How far the content is scrolled, 0 (start) .. maxScroll().
    float scrollPosition() const { return -_offset; }
    void setScrollPosition(float position);
    float maxScroll() const;
    bool isDragging() const { return _finger.has_value(); }
    /// Glide speed in units a second (positive: the content moves right).
    float velocity() const { return _velocity; }

    /// The object the list works for (a screen), for items that need to reach it.
    void setHost(std::weak_ptr<engine::DisplayObject> host) { _host = std::move(host); }
    std::shared_ptr<engine::DisplayObject> host() const { return _host.lock(); }
    /// The nearest list that holds `item` (directly or deeper); nullptr when none.
    static ScrollList* listOf(engine::DisplayObject* item);

    /// One frame of `seconds`: drag speed and glide.
    void advance(double seconds);
    void dispose() override;

private:
    void onTouch(engine::Event& event);
    void scrollBy(float dx);
    void applyOffset();
    /// Puts `item` with its left edge at `x` and its top at the top padding; answers where the
    /// next item goes.
    float place(engine::DisplayObject& item, float x);
    /// The content's width from where the next item would go, and the scroll kept in range.
    void closeExtent();

    float _width;
    float _height;
    float _gap = 0.f;
    float _padLeft = 0.f, _padTop = 0.f, _padRight = 0.f, _padBottom = 0.f;
    float _nextX = 0.f;  // where an item added at the end goes
    float _extent = 0.f; // content width with the padding
    float _offset = 0.f; // content x: 0 .. -maxScroll()
    float _velocity = 0.f;
    float _frameMove = 0.f;
    bool _enabled = true;
    std::optional<int> _finger;
    std::shared_ptr<engine::Quad> _hitArea;
    std::shared_ptr<engine::Sprite> _content;
    std::weak_ptr<engine::DisplayObject> _host;
};

} // namespace platform
