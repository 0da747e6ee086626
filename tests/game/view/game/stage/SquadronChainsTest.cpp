// A chain row that names the y to reach becomes an absolute step (the same wherever the
// formation stands), and the net move of a table counts only its relative rows.
#include "game/view/game/stage/SquadronChains.h"

#include <gtest/gtest.h>

TEST(SquadronChains, AToYRowIsAnAbsoluteStepAndLeavesTheNetMoveAlone) {
    ChainRow down;
    down.cancel = true;
    down.duration = 0.5f;
    down.dy = 444.f;
    ChainRow back = down;
    back.dy = 365.f;
    back.toY = true;
    const Chain chain{{down, down, back}, "right"};
    const auto route = SquadronChains::toRoute(chain, {"boost-down", "boost-down", "boost-up"});
    ASSERT_EQ(route->size(), 4u) << "three rows and the final leg";
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ((*route)[i].y.kind, RouteAxis::Kind::Offset);
        EXPECT_FLOAT_EQ((*route)[i].y.amount.min, 444.f);
    }
    const RouteStep& reset = (*route)[2];
    EXPECT_EQ(reset.look, "boost-up");
    EXPECT_TRUE(reset.cancel);
    EXPECT_EQ(reset.y.kind, RouteAxis::Kind::Absolute);
    EXPECT_EQ(reset.y.amount.unit, RouteAmount::Unit::Units);
    EXPECT_FLOAT_EQ(reset.y.amount.min, 365.f);
    EXPECT_FLOAT_EQ(reset.y.amount.max, 365.f);
    EXPECT_EQ(reset.x.kind, RouteAxis::Kind::None);
    EXPECT_FLOAT_EQ(SquadronChains::netMove(chain).second, 888.f);
}
