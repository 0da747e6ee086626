#include "engine/events/TouchEvent.h"

#include <utility>

namespace engine {

TouchEvent::TouchEvent(std::vector<Touch> touches) : Event(TOUCH, true), _touches(std::move(touches)) {}

const Touch* TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase) const {
    for (const Touch& t : _touches) {
        if ((!phase || t.phase == *phase) && t.isTouching(target)) {
            return &t;
        }
    }
    return nullptr;
}

std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* target,
                                                 std::optional<TouchPhase> phase) const {
    std::vector<const Touch*> out;
    for (const Touch& t : _touches) {
        if ((!phase || t.phase == *phase) && t.isTouching(target)) {
            out.push_back(&t);
        }
    }
    return out;
}

} // namespace engine
