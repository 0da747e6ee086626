#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

/// A typed event of a service: listeners are called in the order they were added.
/// A listener added during an emit is first called by the next emit; one removed during an emit is
/// not called again. A listener with an owner is held weakly through it and dropped once the owner
/// is gone; while it runs, its owner is kept alive.
template <class... Args> class Signal {
public:
    using Id = std::uint64_t; ///< 0: none
    using Listener = std::function<void(Args...)>;

    Id add(Listener listener, std::weak_ptr<const void> owner = {}) {
        const std::weak_ptr<const void> none;
        const bool hasOwner = owner.owner_before(none) || none.owner_before(owner);
        const Id id = ++_nextId;
        _entries.push_back({id, std::make_shared<Listener>(std::move(listener)), std::move(owner), hasOwner});
        return id;
    }
    void remove(Id id) {
        std::erase_if(_entries, [id](const Entry& e) { return e.id == id; });
    }
    void clear() { _entries.clear(); }
    bool has(Id id) const {
        return std::any_of(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
    }
    std::size_t size() const { return _entries.size(); }

    void emit(Args... args) {
        emitUntil([] { return false; }, args...);
    }
    /// Like emit, but stops before the next listener once `stopped()` answers true.
    template <class Stopped> void emitUntil(Stopped stopped, Args... args) {
        std::vector<Id> ids;
        ids.reserve(_entries.size());
        for (const auto& e : _entries)
            ids.push_back(e.id);
        for (Id id : ids) {
            if (stopped())
                return;
            auto it =
                std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
            if (it == _entries.end())
                continue;
            std::shared_ptr<const void> keepOwner;
            if (it->hasOwner) {
                keepOwner = it->owner.lock();
                if (!keepOwner) {
                    _entries.erase(it);
                    continue;
                }
            }
            std::shared_ptr<Listener> keepListener = it->listener;
            (*keepListener)(args...);
        }
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Listener> listener;
        std::weak_ptr<const void> owner;
        bool hasOwner;
    };
    std::vector<Entry> _entries;
    Id _nextId = 0;
};

} // namespace platform
