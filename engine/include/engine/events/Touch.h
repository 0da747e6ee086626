#pragma once

#include "engine/geom/Point.h"

#include <memory>

namespace engine {

class DisplayObject;

enum class TouchPhase {
    Began, ///< a finger went down (or the mouse button)
    Moved, ///< a finger that is down moved
    Ended, ///< a finger went up
    Hover, ///< the pointer moves with no button down (desktop only)
};

/// The touch id of the desktop's mouse pointer; the fingers of a touch screen count from 1.
inline constexpr int kMouseTouchId = 0;

/// One finger (or the mouse) as the stage tracks it. Positions are in stage coordinates.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    float globalX = 0.f, globalY = 0.f;
    float previousGlobalX = 0.f, previousGlobalY = 0.f;
    /// The object the finger went down on (kept for every later phase of that finger).
    std::weak_ptr<DisplayObject> target;

    DisplayObject* targetObject() const { return target.lock().get(); }
    /// Position in the space of `space` (nullptr: stage coordinates).
    Point getLocation(const DisplayObject* space = nullptr) const;
    Point getPreviousLocation(const DisplayObject* space = nullptr) const;
    /// Movement since the previous phase, in the space of `space`.
    Point getMovement(const DisplayObject* space = nullptr) const;
    /// True when the target is `node` or lies below it.
    bool isTouching(const DisplayObject* node) const;
};

} // namespace engine
