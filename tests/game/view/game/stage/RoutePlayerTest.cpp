// The route player's repeated steps: a step whose tween runs there and back ends where it
// began and only then goes on to the next step.
#include "support/playfield/PlayfieldHarness.h"

#include "game/model/ModelLocator.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/RouteBuilder.h"
#include "game/view/game/stage/RoutePlayer.h"

#include "engine/display/DisplayObjectContainer.h"

#include <gtest/gtest.h>

namespace {

float px(float units) {
    return static_cast<float>(ModelLocator::scaleValue(units));
}

} // namespace

TEST(RoutePlayer, ARepeatedReversedStepSweepsThereAndBackBeforeTheNext) {
    auto& h = playfield::Harness::get();
    auto level = h.newLevel(1);
    auto e = h.nextEnemy();
    e->unfreezePoint = {px(300), px(300)};
    e->unfreeze();
    level->squadron_1_separate_container->addChild(e);
    using namespace route;
    auto table = std::make_shared<const RouteTable>(RouteTable{
        step("normal", secs(1.f), dx(400)).repeat(2),
        step("normal", secs(0.5f), none(), dy(100)).thenEnd(),
    });
    e->playRoute(table);
    h.seconds(1.0);
    EXPECT_NEAR(e->x(), px(700), 1.f) << "out";
    EXPECT_NEAR(e->y(), px(300), 0.5f);
    h.seconds(1.0);
    EXPECT_NEAR(e->x(), px(300), 1.f) << "and back";
    EXPECT_NEAR(e->y(), px(300), 1.f) << "the next step only after both cycles";
    h.seconds(0.6);
    EXPECT_NEAR(e->y(), px(400), 0.5f);
    EXPECT_NEAR(e->x(), px(300), 1.f);
    e->freeze();
    h.endLevel();
}
