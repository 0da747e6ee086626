#include "engine/events/Event.h"

#include <utility>

namespace engine {

Event::Event(std::string_view type, bool bubbles, std::any data) : _bubbles(bubbles), _data(std::move(data)) {
    setType(type);
}

Event::Event(const Event& other)
    : _bubbles(other._bubbles), _data(other._data), _target(other._target),
      _currentTarget(other._currentTarget), _stopsPropagation(other._stopsPropagation),
      _stopsImmediatePropagation(other._stopsImmediatePropagation) {
    setType(other._type);
}

Event& Event::operator=(const Event& other) {
    if (this != &other) {
        setType(other._type);
        _bubbles = other._bubbles;
        _data = other._data;
        _target = other._target;
        _currentTarget = other._currentTarget;
        _stopsPropagation = other._stopsPropagation;
        _stopsImmediatePropagation = other._stopsImmediatePropagation;
    }
    return *this;
}

void Event::setType(std::string_view type) {
    for (const char* builtIn :
         {ADDED, ADDED_TO_STAGE, REMOVED, REMOVED_FROM_STAGE, COMPLETE, TRIGGERED, ENTER_FRAME}) {
        if (type == builtIn) {
            _ownType.clear();
            _type = builtIn;
            return;
        }
    }
    _ownType.assign(type);
    _type = _ownType;
}

} // namespace engine
