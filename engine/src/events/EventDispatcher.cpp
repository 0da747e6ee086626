#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <utility>

namespace engine {

ListenerId EventDispatcher::s_nextId = 1;
long EventDispatcher::s_enterFrameListeners = 0;

namespace {
bool isEnterFrame(const std::string& type) {
    return type == Event::ENTER_FRAME;
}
} // namespace

EventDispatcher::~EventDispatcher() {
    for (auto& e : _listeners) {
        if (e.listener && isEnterFrame(e.type)) {
            --s_enterFrameListeners;
        }
    }
}

void EventDispatcher::drop(Entry& e) {
    if (!e.listener) {
        return;
    }
    if (isEnterFrame(e.type)) {
        --s_enterFrameListeners;
    }
    e.listener.reset();
    _hasRemoved = true;
}

ListenerId EventDispatcher::addEntry(const std::string& type, Listener listener,
                                     std::weak_ptr<const void> owner, bool once) {
    const ListenerId id = s_nextId++;
    // An owner given as an empty weak_ptr means "no owner"; one that already expired is an owner.
    const std::weak_ptr<const void> none;
    const bool hasOwner = owner.owner_before(none) || none.owner_before(owner);
    _listeners.push_back(
        Entry{id, type, std::make_shared<Listener>(std::move(listener)), std::move(owner), hasOwner, once});
    if (isEnterFrame(type)) {
        ++s_enterFrameListeners;
    }
    return id;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener,
                                             std::weak_ptr<const void> owner) {
    return addEntry(type, std::move(listener), std::move(owner), false);
}

ListenerId EventDispatcher::addEventListenerOnce(const std::string& type, Listener listener,
                                                 std::weak_ptr<const void> owner) {
    return addEntry(type, std::move(listener), std::move(owner), true);
}

void EventDispatcher::removeEventListener(ListenerId id) {
    for (auto& e : _listeners) {
        if (e.id == id) {
            drop(e);
        }
    }
    compact();
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    for (auto& e : _listeners) {
        if (type.empty() || e.type == type) {
            drop(e);
        }
    }
    compact();
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    return std::any_of(_listeners.begin(), _listeners.end(), [&](const Entry& e) {
        return e.listener && e.type == type && (!e.hasOwner || !e.owner.expired());
    });
}

void EventDispatcher::compact() {
    // Entries are only erased when no dispatch walks the list, so indices stay valid meanwhile.
    if (_invoking > 0 || !_hasRemoved) {
        return;
    }
    std::erase_if(_listeners, [](const Entry& e) { return !e.listener; });
    _hasRemoved = false;
}

void EventDispatcher::beginDispatch(Event& event, EventDispatcher* target) {
    event._target = target;
    event._currentTarget = nullptr;
    event._stopsPropagation = false;
    event._stopsImmediatePropagation = false;
}

void EventDispatcher::invokeListeners(Event& event) {
    if (_listeners.empty()) {
        return;
    }
    event._currentTarget = this;
    ++_invoking;
    // Listeners added while this runs sit past `count` and wait for the next dispatch.
    const std::size_t count = _listeners.size();
    for (std::size_t i = 0; i < count && i < _listeners.size(); ++i) {
        Entry& e = _listeners[i];
        if (!e.listener || e.type != event.type()) {
            continue;
        }
        if (e.hasOwner && e.owner.expired()) {
            drop(e);
            continue;
        }
        // Keep the function alive even if the listener removes itself while it runs.
        std::shared_ptr<Listener> call = e.listener;
        auto ownerHold = e.owner.lock();
        if (e.once) {
            drop(e);
        }
        (*call)(event);
        if (event.stopsImmediatePropagation()) {
            break;
        }
    }
    --_invoking;
    compact();
}

void EventDispatcher::dispatchEvent(Event& event) {
    beginDispatch(event, this);
    invokeListeners(event);
    if (!event.bubbles()) {
        return;
    }
    for (EventDispatcher* p = bubbleParent(); p && !event.stopsPropagation(); p = p->bubbleParent()) {
        p->invokeListeners(event);
    }
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, std::any data) {
    Event event(type, bubbles, std::move(data));
    dispatchEvent(event);
}

} // namespace engine
