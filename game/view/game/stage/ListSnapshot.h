#pragma once

#include <vector>

/// A copy of a live list for a walk that edits the list (kills, parked bullets), made in room
/// the owner keeps from frame to frame: no allocation once the room fits the list. The copy holds
/// its members for the walk and lets them go when it ends. A walk begun inside another walk of
/// the same room (the room still holds the outer copy) copies into a list of its own.
template <class T> class ListSnapshot {
public:
    ListSnapshot(std::vector<T>& room, const std::vector<T>& live) : _room(room.empty() ? room : _own) {
        _room.assign(live.begin(), live.end());
    }
    ~ListSnapshot() { _room.clear(); }
    ListSnapshot(const ListSnapshot&) = delete;
    ListSnapshot& operator=(const ListSnapshot&) = delete;

    auto rbegin() const { return _room.crbegin(); }
    auto rend() const { return _room.crend(); }
    auto begin() const { return _room.cbegin(); }
    auto end() const { return _room.cend(); }
    std::size_t size() const { return _room.size(); }
    const T& operator[](std::size_t i) const { return _room[i]; }

private:
    std::vector<T> _own; // before _room: it may be the room
    std::vector<T>& _room;
};
