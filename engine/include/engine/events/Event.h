#pragma once

#include <any>
#include <string>
#include <string_view>

namespace engine {

class EventDispatcher;

/// A named event. Types are strings compared by value ("addedToStage", "complete", "touch",
/// "triggered" ...). `target` is where it was dispatched; `currentTarget` whose listener runs.
class Event {
public:
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* TRIGGERED = "triggered";
    static constexpr const char* ENTER_FRAME = "enterFrame";

    /// The type of the built-in events above is not copied (no allocation per event).
    explicit Event(std::string_view type, bool bubbles = false, std::any data = {});
    Event(const Event& other);
    Event& operator=(const Event& other);
    virtual ~Event() = default;

    std::string_view type() const { return _type; }
    bool bubbles() const { return _bubbles; }
    const std::any& data() const { return _data; }
    EventDispatcher* target() const { return _target; }
    EventDispatcher* currentTarget() const { return _currentTarget; }

    /// Stops bubbling to further ancestors (listeners of the current object still run).
    void stopPropagation() { _stopsPropagation = true; }
    /// Stops every further listener, also those of the current object.
    void stopImmediatePropagation() { _stopsPropagation = _stopsImmediatePropagation = true; }
    bool stopsPropagation() const { return _stopsPropagation; }
    bool stopsImmediatePropagation() const { return _stopsImmediatePropagation; }

private:
    friend class EventDispatcher;
    void setType(std::string_view type);

    std::string _ownType;   // a type other than the built-in ones
    std::string_view _type; // the built-in constant, or _ownType
    bool _bubbles;
    std::any _data;
    EventDispatcher* _target = nullptr;
    EventDispatcher* _currentTarget = nullptr;
    bool _stopsPropagation = false;
    bool _stopsImmediatePropagation = false;
};

} // namespace engine
