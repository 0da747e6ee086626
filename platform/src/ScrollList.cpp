/*
 * A horizontal list that scrolls by dragging and glides on after the finger lifts. Items live in
 * an inner content sprite placed left to right; scrolling only moves that sprite, whose x is kept
 * between -maxScroll() and 0. Touch events move the content and add up the distance, and
 * advance(), run on each frame event that carries a time, turns that distance into a speed while
 * the finger is down and spends it afterwards. Any change of items or spacing must end in
 * closeExtent(), which renews the scroll range.
 */
#include "platform/ScrollList.h"

#include <engine/events/TouchEvent.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <stdexcept>

namespace platform {

ScrollList::ScrollList(float viewportWidth, float viewportHeight)
    : _width(viewportWidth), _height(viewportHeight) {
    // An invisible area so that a drag between items or past the last one scrolls too.
    _hitArea = std::make_shared<engine::Quad>(_width, _height, 0x000000);
    _hitArea->setAlpha(0.f);
    _hitArea->setName("scrollListHitArea");
    _content = std::make_shared<engine::Sprite>();
    _content->setName("scrollListContent");
    addChild(_hitArea);
    addChild(_content);
    setClipRect(engine::Rect(0.f, 0.f, _width, _height));
    addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) { onTouch(e); });
    addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event& e) {
        if (const double* seconds = std::any_cast<double>(&e.data()))
            advance(*seconds);
    });
}

ScrollList::~ScrollList() = default;

void ScrollList::setGap(float gap) {
    _gap = gap;
    layout();
}

void ScrollList::setPadding(float left, float top, float right, float bottom) {
    _padLeft = left;
    _padTop = top;
    _padRight = right;
    _padBottom = bottom;
    layout();
}

void ScrollList::addItem(std::shared_ptr<engine::DisplayObject> item) {
    addItemAt(std::move(item), numItems());
}

void ScrollList::addItemAt(std::shared_ptr<engine::DisplayObject> item, int index) {
    const int at = std::clamp(index, 0, numItems());
    // An item already in the content does not count as appended: moving it leaves a hole among the
    // others, so it needs the full layout.
    const bool appended = at == numItems() && item && item->parent() != _content.get();
    // Taken before the move below empties the shared pointer; afterwards it serves to check that
    // the item really became the last one.
    engine::DisplayObject* added = item.get();
    _content->addChildAt(std::move(item), at);
    if (appended && numItems() > 0 && itemAt(numItems() - 1).get() == added) {
        // A new last item: the others stay where the last layout put them, so a long list built
        // item by item is laid out once, not once for every item added.
        _nextX = place(*added, _nextX);
        closeExtent();
    } else {
        layout();
    }
}

std::shared_ptr<engine::DisplayObject> ScrollList::removeItem(engine::DisplayObject* item, bool dispose) {
    auto removed = _content->removeChild(item, dispose);
    if (removed)
        layout();
    return removed;
}

void ScrollList::removeItems(bool dispose) {
    // From the last: no item moves up in the content's list while the others go.
    while (_content->numChildren() > 0)
        _content->removeLastChild(dispose);
    layout();
}

int ScrollList::numItems() const {
    return _content->numChildren();
}

const std::shared_ptr<engine::DisplayObject>& ScrollList::itemAt(int index) const {
    return _content->getChildAt(index);
}

void ScrollList::layout() {
    _nextX = _padLeft;
    for (int i = 0; i < _content->numChildren(); ++i)
        _nextX = place(*_content->getChildAt(i), _nextX);
    closeExtent();
}

// Returns where the next item starts. With x = 20 and bounds that begin at -5, the item moves by
// 25, so its visible left edge lands on 20.
float ScrollList::place(engine::DisplayObject& item, float x) {
    // Items are placed by their bounds, so an item drawn left of its origin still lines up.
    const engine::Rect b = item.getBounds(_content.get());
    item.setX(item.x() + (x - b.x));
    item.setY(item.y() + (_padTop - b.y));
    return x + (b.width + _gap);
}

void ScrollList::closeExtent() {
    // The gap after the last item is taken off again. Items 100 and 50 wide with a gap of 10 and
    // no padding leave _nextX at 170 and an extent of 160; in a view 120 wide the list can scroll
    // by 40.
    _extent = (_content->numChildren() > 0 ? _nextX - _gap : _nextX) + _padRight;
    applyOffset();
}

float ScrollList::maxScroll() const {
    return std::max(0.f, _extent - _width);
}

void ScrollList::setScrollPosition(float position) {
    // Callers give a distance from the start, counted upwards, while the content moves left, hence
    // the sign. Clearing the speed keeps an old glide from carrying the list away from the new
    // position.
    _offset = -position;
    _velocity = 0.f;
    applyOffset();
}

void ScrollList::applyOffset() {
    _offset = std::clamp(_offset, -maxScroll(), 0.f);
    _content->setX(_offset);
}

void ScrollList::setEnabled(bool enabled) {
    _enabled = enabled;
    _content->setTouchable(enabled);
    if (!enabled) {
        _finger.reset();
        _velocity = 0.f;
    }
}

void ScrollList::scrollBy(float dx) {
    const float before = _offset;
    _offset += dx;
    applyOffset();
    // Counts the distance really moved after clamping, so pulling against an end builds up no
    // glide speed.
    _frameMove += _offset - before;
}

void ScrollList::onTouch(engine::Event& event) {
    auto* touchEvent = dynamic_cast<engine::TouchEvent*>(&event);
    if (!touchEvent || !_enabled)
        return;
    for (const engine::Touch& touch : touchEvent->touches()) {
        if (!touch.isTouching(this))
            continue;
        // The first finger to land owns the drag until it ends; other fingers are ignored
        // meanwhile.
        if (touch.phase == engine::TouchPhase::Began && !_finger) {
            _finger = touch.id;
            _velocity = 0.f; // a finger on a gliding list stops it
            _frameMove = 0.f;
        } else if (_finger && touch.id == *_finger) {
            if (touch.phase == engine::TouchPhase::Moved)
                scrollBy(touch.getMovement(this).x);
            else if (touch.phase == engine::TouchPhase::Ended)
                _finger.reset();
        }
    }
}

void ScrollList::advance(double seconds) {
    if (seconds <= 0.0)
        return;
    if (_finger) {
        // The glide speed follows the finger, smoothed over a few frames.
        const float speed = static_cast<float>(_frameMove / seconds);
        // Half old speed, half new: a finger that moves 10 units in each 0.02 s frame measures
        // 500, and from rest the speed reads 250, then 375. A finger held still halves it each
        // frame, so a pause before lifting weakens the glide.
        _velocity = 0.5f * _velocity + 0.5f * speed;
        _frameMove = 0.f;
        return;
    }
    _frameMove = 0.f;
    if (std::fabs(_velocity) < kStopSpeed) {
        _velocity = 0.f;
        return;
    }
    const float before = _offset;
    _offset += _velocity * static_cast<float>(seconds);
    applyOffset();
    if (_offset == before)
        _velocity = 0.f; // an end was reached
    else
        _velocity *= static_cast<float>(std::pow(kFrictionPerSecond, seconds));
}

// Finds the nearest list around the item. The search starts at the parent, so a list passed in
// does not find itself.
ScrollList* ScrollList::listOf(engine::DisplayObject* item) {
    for (engine::DisplayObject* node = item ? item->parent() : nullptr; node; node = node->parent())
        if (auto* list = dynamic_cast<ScrollList*>(node))
            return list;
    return nullptr;
}

void ScrollList::dispose() {
    _finger.reset();
    _velocity = 0.f;
    Sprite::dispose();
}

} // namespace platform
