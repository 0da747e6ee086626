// The main of every test program: GoogleTest's, plus the play-field harness letting go of the
// game root's slots after each test.
#include "support/playfield/PlayfieldHarness.h"

#include <gtest/gtest.h>

namespace {

class LeaveSlots : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { playfield::Harness::leaveSlots(); }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new LeaveSlots); // gtest owns it
    return RUN_ALL_TESTS();
}
