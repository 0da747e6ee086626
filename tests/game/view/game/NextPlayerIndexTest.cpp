// The next-record widget's choice of the player to beat, against leaderboard tables.
#include "game/view/game/Widget_NextRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::LeaderboardEntry;

/// A leaderboard, best first, with "me" at `mine` (or nowhere for -1) and the given scores.
std::vector<LeaderboardEntry> board(const std::vector<int>& scores, int mine) {
    std::vector<LeaderboardEntry> entries;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        LeaderboardEntry e;
        e.rank = static_cast<int>(i) + 1;
        e.name = "P" + std::to_string(i);
        e.score = scores[i];
        e.playerId = static_cast<int>(i) == mine ? "me" : "id" + std::to_string(i);
        entries.push_back(e);
    }
    return entries;
}

struct TargetCase {
    const char* what;
    std::vector<int> scores;
    int mine;
    int expected; ///< index of the player to beat
};

class NextPlayerIndex : public ::testing::TestWithParam<TargetCase> {};

TEST_P(NextPlayerIndex, ChoosesTheFirstEntryTwoOrMorePlacesUpAheadByMoreThan500) {
    const TargetCase& c = GetParam();
    auto entries = board(c.scores, c.mine);
    ASSERT_EQ(Widget_NextRecord::findPlayerPosition(entries, "me"), c.mine);
    EXPECT_EQ(Widget_NextRecord::getNextPlayerIndex(entries, c.mine), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NextPlayerIndex,
    ::testing::Values(
        // p = 1: the entry at 0 whatever its margin (p - 1 is never examined).
        TargetCase{"p1 tiny margin", {1010, 1000, 900}, 1, 0},
        TargetCase{"p1 big margin", {9000, 1000, 900}, 1, 0},
        // p = 5: 4 is skipped; 3 and 2 are within 500; 1 is ahead by 501.
        TargetCase{"p5 first over 500 is 1", {9000, 1501, 1500, 1400, 9999, 1000, 10}, 5, 1},
        // exactly 500 ahead is not enough; 501 is.
        TargetCase{"margin 500 not enough", {1500, 1500, 1000}, 2, 0},
        TargetCase{"margin 501 at p-2", {1501, 1200, 1000}, 2, 0},
        TargetCase{"margin 501 nearer than the top", {5000, 1501, 1400, 1000}, 3, 1},
        TargetCase{"p-2 taken before higher ones", {5000, 4000, 3000, 1100, 1000}, 4, 2},
        // nobody two or more up is ahead by more than 500: the top of the list.
        TargetCase{"nobody far enough ahead", {1300, 1200, 1100, 1000}, 3, 0},
        // position 0 without rank 1 (a list that starts below the top): the player's own entry.
        TargetCase{"p0 is self", {1000, 900}, 0, 0}));

TEST(NextPlayerIndexEdges, AnOutOfRangePositionGivesTheTop) {
    auto entries = board({3000, 2000, 1000}, 2);
    EXPECT_EQ(Widget_NextRecord::getNextPlayerIndex(entries, 7), 0);
    EXPECT_EQ(Widget_NextRecord::getNextPlayerIndex(entries, -1), 0);
}

TEST(NextPlayerIndexEdges, FindPlayerPositionCountsFromZeroAndMissesAbsentPlayers) {
    auto entries = board({3000, 2000, 1000}, -1);
    EXPECT_EQ(Widget_NextRecord::findPlayerPosition(entries, "me"), -1);
    EXPECT_EQ(Widget_NextRecord::findPlayerPosition(entries, ""), -1);
    EXPECT_EQ(Widget_NextRecord::findPlayerPosition(entries, "id1"), 1);
}

} // namespace
