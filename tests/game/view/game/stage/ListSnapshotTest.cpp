// The kept copy a level walks while the walk edits the live list: what it visits, the room it
// keeps, and a walk begun inside another on the same room.
#include "game/view/game/stage/ListSnapshot.h"

#include "support/AllocationCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using List = std::vector<std::shared_ptr<int>>;

List numbers(int count) {
    List out;
    for (int i = 0; i < count; ++i)
        out.push_back(std::make_shared<int>(i));
    return out;
}

void removeFrom(List& list, const std::shared_ptr<int>& item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace

// Each walk removes members from the live list as it goes (kills): it still visits every member
// the list held when it began, last first, and holds them while it runs; the room is empty after
// and keeps its size, so the next walks allocate nothing.
TEST(ListSnapshot, AWalkThatRemovesFromTheLiveListVisitsWhatTheListHeldAndKeepsTheRoom) {
    List live = numbers(6);
    List room;
    room.reserve(8);
    for (int round = 0; round < 3; ++round) {
        List list = live;
        std::weak_ptr<int> first = list.front();
        std::vector<int> visited;
        const std::size_t before = support::allocationCount();
        {
            const ListSnapshot walk(room, list);
            for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
                removeFrom(list, *it);
                if (**it % 2 == 0 && !list.empty())
                    list.erase(list.begin()); // a kill that takes another member too
                if (it == walk.rbegin()) {
                    EXPECT_FALSE(first.expired()) << "the walk holds what the live list let go";
                }
            }
            EXPECT_EQ(support::allocationCount() - before, 0u) << "round " << round;
            for (const auto& item : walk)
                visited.push_back(*item);
        }
        EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 4, 5}));
        EXPECT_TRUE(list.empty());
        EXPECT_TRUE(room.empty());
        EXPECT_GE(room.capacity(), 8u);
    }
}

// A walk begun while another walk of the same room runs (a kill that starts a patrol leg)
// copies into its own list: the outer walk goes on over its own members, unchanged.
TEST(ListSnapshot, AWalkInsideAnotherOnTheSameRoomLeavesTheOuterCopyAlone) {
    const List outerList = numbers(4);
    const List innerList = numbers(7);
    List room;
    std::vector<int> outerSeen, innerSeen;
    {
        const ListSnapshot outer(room, outerList);
        for (std::size_t i = 0; i < outer.size(); ++i) {
            outerSeen.push_back(*outer[i]);
            if (i == 1) {
                const ListSnapshot inner(room, innerList);
                EXPECT_EQ(inner.size(), innerList.size());
                for (const auto& item : inner)
                    innerSeen.push_back(*item);
            }
        }
        EXPECT_EQ(room.size(), outerList.size()) << "the room still holds the outer copy";
    }
    EXPECT_EQ(outerSeen, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(innerSeen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(room.empty());
}
