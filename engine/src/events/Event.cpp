#include "engine/events/Event.h"

#include <utility>

namespace engine {

Event::Event(std::string type, bool bubbles, std::any data)
    : _type(std::move(type)), _bubbles(bubbles), _data(std::move(data)) {}

} // namespace engine
