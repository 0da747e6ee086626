// What the controls get back after something empties the engine's root scheduler (as an intro
// may at its skip and at its end): the gear scheduler with the next gear or the next level's
// start, the tilt without any help.
#include "support/playfield/PlayfieldHarness.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/game/Control.h"
#include "game/view/game/Ship.h"

#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/display/Quad.h"

#include <gtest/gtest.h>

using playfield::Harness;
using M = ModelLocator;

namespace {

class AfterARootPurge : public ::testing::Test {
protected:
    void SetUp() override { level = h().newLevel(5); }
    void TearDown() override {
        h().engine().setTilt(0.0);
        h().control()->resetGear();
        h().endLevel();
    }
    Harness& h() { return Harness::get(); }
    engine::Juggler& root() { return h().engine().juggler(); }
    bool gearAttached() { return root().contains(Control::GEAR_JUGGLER.get()); }
    /// The shrinking bar of the fire-mode slot (the gear-icon container's children after the icons).
    float weaponBar() { return h().control()->gearIcons->getChildAt(weaponBarIndex)->scaleX(); }

    std::shared_ptr<playfield::TestLevel> level;
    int weaponBarIndex = -1;

    void findWeaponBar() {
        // The bar is the quad whose scale the fire-mode countdown shrinks.
        auto& icons = *h().control()->gearIcons;
        for (int i = 0; i < icons.numChildren(); ++i) {
            auto* quad = dynamic_cast<engine::Quad*>(icons.getChildAt(i).get());
            if (quad && quad->visible() && quad->scaleX() < 1.f)
                weaponBarIndex = i;
        }
    }
};

} // namespace

TEST_F(AfterARootPurge, TheNextGearAttachesTheGearSchedulerAndTheHeldCountdownGoesOn) {
    M::currentBullet = M::SHIP_BULLET_DOUBLE;
    h().control()->addGear("DOUBLE FIRE");
    h().seconds(6.0);
    findWeaponBar();
    ASSERT_GE(weaponBarIndex, 0);
    EXPECT_NEAR(weaponBar(), 0.9f, 0.01f) << "6 of 60 s";

    root().purge();
    EXPECT_FALSE(gearAttached());
    h().seconds(6.0);
    EXPECT_NEAR(weaponBar(), 0.9f, 0.01f) << "held while the gear scheduler is off the root";

    M::upgrade_AUTOFIRE = true;
    h().control()->addGear("AUTOFIRE");
    EXPECT_TRUE(gearAttached());
    h().seconds(6.0);
    EXPECT_NEAR(weaponBar(), 0.8f, 0.01f) << "the old countdown runs on where it stood";
    M::upgrade_AUTOFIRE = false;
}

TEST_F(AfterARootPurge, TheNextLevelsStartPutsEveryScheduleOfPlayBack) {
    root().purge();
    h().control()->pauseGearDelays();
    level = h().newLevel(5); // its start adds the three schedulers and itself, then resumes the gear
    EXPECT_TRUE(gearAttached());
    EXPECT_TRUE(root().contains(AStage::STAGE_JUGGLER.get()));
    EXPECT_TRUE(root().contains(AStage::ENEMIES_JUGGLER.get()));
    EXPECT_TRUE(root().contains(AStage::BULLETS_JUGGLER.get()));
    EXPECT_TRUE(root().contains(level.get()));
    // And play goes on: a tap fires and its lock lets go after the fire interval.
    h().touch({270.f, 400.f}, {270.f, 400.f});
    EXPECT_TRUE(h().control()->bulletLocked());
    h().seconds(0.6);
    EXPECT_FALSE(h().control()->bulletLocked());
}

TEST_F(AfterARootPurge, TiltListensOnTheEngineNotOnTheScheduler) {
    SharedObjectModel::setOptionControl(M::CONTROL_TILT);
    h().control()->updateAfterOptionControlChange();
    const float x = level->ship->x();
    root().purge();
    h().engine().setTilt(0.1);
    h().frames(1);
    EXPECT_NEAR(level->ship->x(), x - static_cast<float>(M::scaleValue(50)), 0.01f)
        << "no resume needed after a purge";
    h().control()->pause();
    h().frames(1);
    const float paused = level->ship->x();
    h().frames(2);
    EXPECT_FLOAT_EQ(level->ship->x(), paused);
    h().control()->resume();
    h().frames(1);
    EXPECT_LT(level->ship->x(), paused);
}
