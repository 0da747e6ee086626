// The Saturn asset model's own pool: the boss pool of one hands out the same boss every time.
// The contract every planet's pools keep is PlanetPoolsTest's.
#include "game/view/game/stage/saturn/SaturnFixture.h"

using namespace saturn_test;

namespace {
class SaturnPools : public SaturnTest {};
} // namespace

TEST_F(SaturnPools, TheBossPoolOfOneAlwaysHandsOutTheSameBoss) {
    A::initialize_Boss_Pool(1);
    auto boss = A::get_Boss();
    EXPECT_EQ(A::get_Boss(), boss);
    EXPECT_EQ(A::get_Boss(), boss);
}
