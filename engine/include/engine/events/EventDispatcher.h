#pragma once

#include "engine/events/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t; ///< 0: none
using Listener = std::function<void(Event&)>;

/// Holds listeners per event type and calls them in the order they were added.
/// A listener may add or remove listeners (also itself) or dispose its object while it runs:
/// a removed listener is not called again, a listener added during dispatch waits for the next.
class EventDispatcher {
public:
    EventDispatcher() = default;
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// `owner`, when given, is held weakly: once it is gone the listener is dropped unheard.
    ListenerId addEventListener(const std::string& type, Listener listener,
                                std::weak_ptr<const void> owner = {});
    /// Like addEventListener, but the listener is removed just before its first call.
    ListenerId addEventListenerOnce(const std::string& type, Listener listener,
                                    std::weak_ptr<const void> owner = {});
    void removeEventListener(ListenerId id);
    /// Removes every listener of `type`, or of every type when `type` is empty.
    void removeEventListeners(const std::string& type = {});
    bool hasEventListener(std::string_view type) const;
    /// "enterFrame" listeners alive in the whole program: the stage skips its per-frame walk
    /// of the tree while there are none.
    static long enterFrameListenerCount() { return s_enterFrameListeners; }

    /// Calls the listeners of this object; a bubbling event then climbs `bubbleParent()`.
    virtual void dispatchEvent(Event& event);
    void dispatchEventWith(const std::string& type, bool bubbles = false, std::any data = {});

protected:
    /// Next object of the bubbling chain (display objects: their parent).
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    /// Calls this object's own listeners only (sets the event's current target).
    void invokeListeners(Event& event);
    /// Starts a dispatch: sets the target and clears the stop flags.
    static void beginDispatch(Event& event, EventDispatcher* target);

private:
    struct Entry {
        ListenerId id;
        std::string type;
        std::shared_ptr<Listener> listener; ///< null once removed
        std::weak_ptr<const void> owner;
        bool hasOwner;
        bool once;
    };
    ListenerId addEntry(const std::string& type, Listener listener, std::weak_ptr<const void> owner,
                        bool once);
    void drop(Entry& entry); // nulls an entry (erased later by compact)
    void compact();

    std::vector<Entry> _listeners;
    int _invoking = 0;        // nesting depth of invokeListeners on this object
    bool _hasRemoved = false; // entries were nulled while invoking: compact afterwards
    static ListenerId s_nextId;
    static long s_enterFrameListeners;
};

} // namespace engine
