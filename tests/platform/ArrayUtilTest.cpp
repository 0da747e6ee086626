/*
 * Checks in-place removal by value from a vector: matches go, the rest keep their order, and the
 * number removed is returned.
 */
#include "platform/ArrayUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using platform::ArrayUtil;

TEST(ArrayUtil, RemoveValueTakesEveryOccurrenceAndKeepsTheOrder) {
    struct Case {
        std::vector<int> in;
        int value;
        std::vector<int> out;
        std::size_t removed;
    };
    const std::vector<Case> cases = {
        {{}, 1, {}, 0},
        {{1}, 1, {}, 1},
        {{1, 2, 3}, 4, {1, 2, 3}, 0},
        {{2, 1, 2, 3, 2}, 2, {1, 3}, 3},
        {{5, 5, 5}, 5, {}, 3},
        {{1, 2, 3, 1}, 1, {2, 3}, 2},
    };
    // Each case is copied, because removeValue edits its list and the table is const.
    for (auto c : cases) {
        EXPECT_EQ(ArrayUtil::removeValue(c.in, c.value), c.removed);
        EXPECT_EQ(c.in, c.out);
    }
}

TEST(ArrayUtil, RemoveValueMatchesSharedObjectsByIdentity) {
    // Equal text in two objects: shared pointers compare by address, so removing a must leave b.
    auto a = std::make_shared<std::string>("x"), b = std::make_shared<std::string>("x");
    std::vector<std::shared_ptr<std::string>> list = {a, b, a};
    EXPECT_EQ(ArrayUtil::removeValue(list, a), 2u);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], b);
}

TEST(ArrayUtil, BackwardWalkThatRemovesItsOwnEntryVisitsEveryOtherOnce) {
    std::vector<int> list = {1, 2, 3, 4, 5};
    std::vector<int> visited;
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        // One removal can take several equal entries and leave the index past the end. Here the
        // values differ: removing 4 at index 3 leaves {1, 2, 3, 5}, and index 2 still holds 3.
        if (i >= static_cast<int>(list.size()))
            continue;
        visited.push_back(list[i]);
        if (list[i] % 2 == 0)
            ArrayUtil::removeValue(list, list[i]);
    }
    EXPECT_EQ(visited, (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(list, (std::vector<int>{1, 3, 5}));
}
