#pragma once

#include <engine/animation/PoolAllocator.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

/// A typed event of a service: listeners are called in the order they were added.
/// A listener added during an emit is first called by the next emit; one removed during an emit is
/// not called again. A listener with an owner is held weakly through it and dropped once the owner
/// is gone; while it runs, its owner is kept alive. Listeners are held in pooled blocks: with
/// room reserved, adding one that fits a std::function's own room allocates nothing.
template <class... Args> class Signal {
public:
    using Id = std::uint64_t; ///< 0: none
    using Listener = std::function<void(Args...)>;

    Id add(Listener listener, std::weak_ptr<const void> owner = {}) {
        return addEntry(std::move(listener), std::move(owner), false);
    }
    /// A listener called by the next emit only: it is gone before it runs.
    Id addOnce(Listener listener, std::weak_ptr<const void> owner = {}) {
        return addEntry(std::move(listener), std::move(owner), true);
    }
    void remove(Id id) {
        std::erase_if(_entries, [id](const Entry& e) { return e.id == id; });
    }
    void clear() { _entries.clear(); }
    bool has(Id id) const {
        return std::any_of(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
    }
    std::size_t size() const { return _entries.size(); }
    /// Room for `listeners` more listeners, added without the heap (see engine::reservePooled).
    void reserve(std::size_t listeners) {
        _entries.reserve(_entries.size() + listeners);
        engine::reservePooled<Listener>(listeners);
    }

    void emit(Args... args) {
        emitUntil([] { return false; }, args...);
    }
    /// Like emit, but stops before the next listener once `stopped()` answers true.
    /// The arguments reach every listener as they were given (references stay references); an
    /// emit makes no copy of them and no list of its own, so it allocates nothing.
    template <class Stopped> void emitUntil(Stopped stopped, Args... args) {
        // Listeners are kept in the order of their ids: the ones there now are those up to the
        // last id given out; each step looks up the next one still there after the one called.
        const Id last = _nextId;
        Id called = 0;
        for (;;) {
            auto it = std::upper_bound(_entries.begin(), _entries.end(), called,
                                       [](Id id, const Entry& e) { return id < e.id; });
            if (it == _entries.end() || it->id > last)
                return;
            if (stopped())
                return;
            called = it->id;
            std::shared_ptr<const void> keepOwner;
            if (it->hasOwner) {
                keepOwner = it->owner.lock();
                if (!keepOwner) {
                    _entries.erase(it);
                    continue;
                }
            }
            std::shared_ptr<Listener> keepListener = it->listener;
            if (it->once)
                _entries.erase(it);
            (*keepListener)(args...);
        }
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Listener> listener;
        std::weak_ptr<const void> owner;
        bool hasOwner;
        bool once;
    };
    Id addEntry(Listener listener, std::weak_ptr<const void> owner, bool once) {
        const std::weak_ptr<const void> none;
        const bool hasOwner = owner.owner_before(none) || none.owner_before(owner);
        const Id id = ++_nextId;
        _entries.push_back(
            {id, engine::makePooled<Listener>(std::move(listener)), std::move(owner), hasOwner, once});
        return id;
    }
    std::vector<Entry> _entries;
    Id _nextId = 0;
};

} // namespace platform
