#include "engine/display/Stage.h"

#include "engine/events/TouchEvent.h"

#include <algorithm>
#include <array>
#include <memory>

namespace engine {

Stage::Stage(float width, float height, std::uint32_t color) : _width(width), _height(height), _color(color) {
    setName("stage");
    _touches.reserve(kFingersOnStack); // a finger going down in play takes no new room
}

void Stage::setStageSize(float width, float height) {
    _width = width;
    _height = height;
}

DisplayObject* Stage::hitTest(Point local) {
    if (!visible() || !touchable()) {
        return nullptr;
    }
    if (local.x < 0.f || local.y < 0.f || local.x >= _width || local.y >= _height) {
        return nullptr;
    }
    DisplayObject* hit = DisplayObjectContainer::hitTest(local);
    return hit ? hit : this;
}

void Stage::dispatchTouch(const Touch& changed, DisplayObject* target, DisplayObject* alsoTo) {
    // The event's list of fingers, on the stack for as many as a hand has (a listener may
    // process another touch meanwhile: each dispatch keeps its own list).
    std::array<Touch, kFingersOnStack> onStack;
    std::vector<Touch> more;
    std::size_t count = 0;
    auto add = [&](const Touch& t) {
        if (count < onStack.size()) {
            onStack[count++] = t;
            return;
        }
        if (more.empty())
            more.assign(onStack.begin(), onStack.end());
        more.push_back(t);
        ++count;
    };
    add(changed);
    for (const Touch& t : _touches) {
        if (t.id != changed.id) {
            add(t);
        }
    }
    const std::span<const Touch> touches =
        more.empty() ? std::span<const Touch>(onStack.data(), count) : std::span<const Touch>(more);
    // Hold both receivers: a listener of the first may dispose or drop the second.
    std::shared_ptr<DisplayObject> holdTarget = target ? target->weak_from_this().lock() : nullptr;
    std::shared_ptr<DisplayObject> holdAlso = alsoTo ? alsoTo->weak_from_this().lock() : nullptr;
    if (target && !target->isDisposed()) {
        TouchEvent event(touches);
        target->dispatchEvent(event);
    }
    if (alsoTo && alsoTo != target && !alsoTo->isDisposed()) {
        TouchEvent event(touches);
        alsoTo->dispatchEvent(event);
    }
}

void Stage::processTouch(int touchId, TouchPhase phase, Point global) {
    auto found =
        std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.id == touchId; });

    if (phase == TouchPhase::Hover) {
        if (found != _touches.end()) {
            phase = TouchPhase::Moved; // a finger that is down does not hover
        } else {
            DisplayObject* hit = hitTest(globalToLocal(global));
            std::shared_ptr<DisplayObject> previous = _hasHover ? _hover.target.lock() : nullptr;
            Touch t;
            t.id = touchId;
            t.phase = TouchPhase::Hover;
            t.previousGlobalX = _hasHover ? _hover.globalX : global.x;
            t.previousGlobalY = _hasHover ? _hover.globalY : global.y;
            t.globalX = global.x;
            t.globalY = global.y;
            if (hit) {
                t.target = hit->weak_from_this();
            }
            _hover = t;
            _hasHover = true;
            dispatchTouch(t, hit, previous.get() != hit ? previous.get() : nullptr);
            return;
        }
    }

    if (phase == TouchPhase::Began) {
        if (found != _touches.end()) {
            // A finger that went down twice without going up: end the first one cleanly.
            processTouch(touchId, TouchPhase::Ended, global);
        }
        DisplayObject* hit = hitTest(globalToLocal(global));
        Touch t;
        t.id = touchId;
        t.phase = TouchPhase::Began;
        t.globalX = t.previousGlobalX = global.x;
        t.globalY = t.previousGlobalY = global.y;
        if (hit) {
            t.target = hit->weak_from_this();
        }
        _touches.push_back(t);
        dispatchTouch(t, hit, nullptr);
        return;
    }

    if (found == _touches.end()) {
        return; // moved or ended of a finger we never saw go down
    }
    Touch& t = *found;
    t.previousGlobalX = t.globalX;
    t.previousGlobalY = t.globalY;
    t.globalX = global.x;
    t.globalY = global.y;
    t.phase = phase;
    const Touch changed = t;
    if (phase == TouchPhase::Ended) {
        _touches.erase(found);
    }
    std::shared_ptr<DisplayObject> target = changed.target.lock();
    dispatchTouch(changed, target.get(), nullptr);
}

void Stage::cancelTouches() {
    while (!_touches.empty()) {
        const Touch t = _touches.front();
        processTouch(t.id, TouchPhase::Ended, Point{t.globalX, t.globalY});
    }
}

void Stage::broadcastEnterFrame(double seconds) {
    if (EventDispatcher::enterFrameListenerCount() > 0) {
        broadcast(*this, Event::ENTER_FRAME, seconds);
    }
}

} // namespace engine
