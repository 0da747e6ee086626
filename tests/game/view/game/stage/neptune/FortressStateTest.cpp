// The saved fortress damage: each of the eighteen columns under its own name, the band positions
// shared by both copies, the hits a saved segment records, and names that are no piece's.
#include "game/view/game/stage/neptune/FortressState.h"

#include <gtest/gtest.h>

TEST(FortressState, EachColumnHasItsOwnNameAndStartingLevel) {
    FortressState s;
    s.reset();
    const int levels[] = {1, 2, 3, 4, 5, 6, 7, 7, 7, 7, 7, 7, 6, 5, 4, 3, 2, 1};
    for (int p = 1; p <= FortressState::COLUMNS; ++p) {
        EXPECT_EQ(FortressState::columnName(p), "column " + std::to_string(p));
        EXPECT_EQ(FortressState::columnPosition(FortressState::columnName(p)), p);
        EXPECT_EQ(s.column(p), std::to_string(levels[p - 1])) << p;
    }
    // The last two columns keep apart: a hit on the eighteenth leaves the seventeenth's "2".
    EXPECT_TRUE(s.saveColumn("column 18", "remove"));
    EXPECT_EQ(s.column(17), "2");
    EXPECT_EQ(s.column(18), "remove");
}

TEST(FortressState, SegmentsStartUnhitAndRecordTheirHits) {
    FortressState s;
    s.reset();
    for (int i = 0; i < FortressState::SEGMENTS; ++i)
        EXPECT_FALSE(s.segment(i).has_value()) << i;
    const std::pair<const char*, int> hits[] = {{"1", 1}, {"2", 2}, {"remove", 0}};
    for (const auto& [text, count] : hits) {
        EXPECT_TRUE(s.saveSegment("17", text));
        EXPECT_EQ(s.segment(17), std::optional<std::string>(text));
        EXPECT_EQ(FortressState::hitsOf(s.segment(17)), count) << text;
    }
    EXPECT_EQ(FortressState::hitsOf(std::nullopt), 0);
    s.reset();
    EXPECT_FALSE(s.segment(17).has_value()) << "a new battle starts afresh";
}

TEST(FortressState, NamesOfNoPieceAreIgnored) {
    FortressState s;
    s.reset();
    for (const char* name :
         {"column 0", "column 19", "column 7 ", "column", "column x", "Column 3", "", "17"})
        EXPECT_FALSE(s.saveColumn(name, "remove")) << '"' << name << '"';
    for (const char* name : {"18", "-1", "01", "3a", "", "column 3"})
        EXPECT_FALSE(s.saveSegment(name, "1")) << '"' << name << '"';
    for (int p = 1; p <= FortressState::COLUMNS; ++p)
        EXPECT_NE(s.column(p), "remove");
    for (int i = 0; i < FortressState::SEGMENTS; ++i)
        EXPECT_FALSE(s.segment(i).has_value());
}
