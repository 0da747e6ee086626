#pragma once

#include <cassert>
#include <vector>

/// A copy of a live list for a walk that edits the list (kills, parked bullets), made in room
/// the owner keeps from frame to frame: no allocation once the room fits the list. The copy holds
/// its members for the walk and lets them go when it ends; one walk at a time per room.
template <class T> class ListSnapshot {
public:
    ListSnapshot(std::vector<T>& room, const std::vector<T>& live) : _room(room) {
        assert(_room.empty() && "ListSnapshot: the room is in use by another walk");
        _room.assign(live.begin(), live.end());
    }
    ~ListSnapshot() { _room.clear(); }
    ListSnapshot(const ListSnapshot&) = delete;
    ListSnapshot& operator=(const ListSnapshot&) = delete;

    auto rbegin() const { return _room.crbegin(); }
    auto rend() const { return _room.crend(); }
    auto begin() const { return _room.cbegin(); }
    auto end() const { return _room.cend(); }

private:
    std::vector<T>& _room;
};
