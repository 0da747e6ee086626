#include "engine/events/TouchEvent.h"

namespace engine {

TouchEvent::TouchEvent(std::span<const Touch> touches) : Event(TOUCH, true), _touches(touches) {}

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
