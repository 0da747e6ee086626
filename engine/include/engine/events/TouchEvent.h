#pragma once

#include "engine/events/Event.h"
#include "engine/events/Touch.h"

#include <optional>
#include <span>
#include <vector>

namespace engine {

/// "touch": dispatched (bubbling) to the target of the finger that changed. It carries that
/// touch first, then every other finger currently down. It views the dispatcher's list, which
/// outlives the dispatch: a listener copies what it keeps.
class TouchEvent : public Event {
public:
    static constexpr const char* TOUCH = "touch";

    explicit TouchEvent(std::span<const Touch> touches);

    std::span<const Touch> touches() const { return _touches; }
    /// The first touch on `target` (or below it), in `phase` when given; nullptr when none.
    const Touch* getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = {}) const;
    /// Every touch on `target` (or below it), in `phase` when given.
    std::vector<const Touch*> getTouches(const DisplayObject* target,
                                         std::optional<TouchPhase> phase = {}) const;
    bool interactsWith(const DisplayObject* target) const { return getTouch(target) != nullptr; }

private:
    std::span<const Touch> _touches;
};

} // namespace engine
