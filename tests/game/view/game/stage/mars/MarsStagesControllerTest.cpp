// Mars's stage controller: its descriptor against the stage table, the entry that starts level
// 1 behind the planet intro, a planet return that starts the recorded level, the release that
// purges the Mars pools and art, and the end of the last level.
#include "game/view/game/stage/mars/MarsFixture.h"

#include "game/view/Game.h"
#include "game/view/game/stage/Planets.h"
#include "game/view/game/stage/mars/Level1.h"
#include "game/view/game/stage/mars/Level5.h"
#include "game/view/game/stage/mars/MarsStagesController.h"

using namespace mars_test;

// Checks the Mars descriptor as plain data first, then drives a real controller frame by frame
// through the fixture's harness. The two sides meet in static state: a test sets ModelLocator or
// SharedObjectModel values, acts, then reads Game::STAGE, AssetModel_Mars::AM and the calls
// recorded by PlayFieldLinks. Because that state outlives a single step, values that steer a run
// must be set before it, and recorded calls are cleared just before the action under test.
TEST(MarsController, DescriptorRow) {
    const PlanetDescriptor& d = MarsStagesController::descriptor();
    EXPECT_EQ(Planets::of(ModelLocator::APP_STATE_MARS), Planets::of(d.state));
    // Stops the test here on an empty result, since the next line dereferences it.
    ASSERT_TRUE(Planets::of(ModelLocator::APP_STATE_MARS));
    EXPECT_EQ(Planets::of(ModelLocator::APP_STATE_MARS)->artName, "mars");
    // Compares addresses, so the check does not depend on the art being loaded.
    EXPECT_EQ(d.manager, &AssetModel_Mars::AM);
    const char* intros[] = {"STATE_INTRO_MARS",         "STATE_MARS_STAGE_2_INTRO",
                            "STATE_MARS_STAGE_3_INTRO", "STATE_MARS_STAGE_4_INTRO",
                            "STATE_MARS_STAGE_5_INTRO", "STATE_MARS_STAGE_6_INTRO"};
    // Pointers to the named constants, so the loop checks each id twice: at i = 0 against the text
    // "STAGE_1" and against the constant STAGE_1.
    const std::string* ids[] = {&MarsStagesController::STAGE_1, &MarsStagesController::STAGE_2,
                                &MarsStagesController::STAGE_3, &MarsStagesController::STAGE_4,
                                &MarsStagesController::STAGE_5, &MarsStagesController::STAGE_6};
    // Must be an ASSERT: with fewer than six stages the loop would index past the end.
    ASSERT_EQ(d.stages.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.stages[i].id, "STAGE_" + std::to_string(i + 1)) << "no planet prefix";
        EXPECT_EQ(*ids[i], d.stages[i].id);
        EXPECT_EQ(d.stages[i].introState, intros[i]);
        EXPECT_TRUE(d.stages[i].create);
    }
    EXPECT_EQ(d.firstStage, "STAGE_1");
    EXPECT_EQ(d.titleNotice, ModelLocator::APP_STATE_MARS);
    EXPECT_EQ(d.reachAchievement, "ACHIEVEMENT_REACH_MARS");
    EXPECT_EQ(d.end.nextPlanetState, ModelLocator::APP_STATE_JUPITER);
    EXPECT_EQ(d.end.revealNext, &SharedObjectModel::set_Jupiter_reveal);
    EXPECT_EQ(d.end.isChestAwarded, &SharedObjectModel::is_chest_awarded_from_complete_mars);
    EXPECT_TRUE(d.end.artifact.empty()) << "no artifact on Mars";
    auto controller = Planets::makeController(d);
    EXPECT_TRUE(std::dynamic_pointer_cast<MarsStagesController>(controller));
}

namespace {

class MarsControllerFlow : public MarsTest {
protected:
    void SetUp() override {
        MarsTest::SetUp();
        // Runs after the base SetUp, so art already loaded by then cannot satisfy the later check
        // that the controller loaded it.
        AssetModel_Mars::purge(); // the controller loads its own
    }
    void TearDown() override {
        // The last-level test never calls enter(), so there may be no controller to release.
        if (Game::STAGES_CONTROLLER) {
            Game::STAGES_CONTROLLER->garbage();
            Game::STAGES_CONTROLLER.reset();
        }
        MarsTest::TearDown();
    }
    /// A new Mars controller on the display, as the state machine makes it, run until its
    /// first level is built.
    std::shared_ptr<MarsStagesController> enter() {
        // The loop below stops as soon as Game::STAGE is set, so a level left over from before
        // would end it at once.
        h().endLevel();
        auto controller = std::make_shared<MarsStagesController>();
        Game::STAGES_CONTROLLER = controller;
        std::static_pointer_cast<engine::Sprite>(h().engine().root())->addChildAt(controller, 0);
        // Gives up after 200 frames and returns with Game::STAGE still empty, so callers must
        // check it.
        for (int i = 0; i < 200 && !Game::STAGE; ++i)
            h().frames(1);
        return controller;
    }
};

} // namespace

TEST_F(MarsControllerFlow, EntryStartsLevelOneAndAReturnTheRecordedLevel) {
    auto controller = enter();
    ASSERT_TRUE(AssetModel_Mars::AM) << "the controller loads textures-mars";
    ASSERT_TRUE(std::dynamic_pointer_cast<mars::Level1>(Game::STAGE));
    EXPECT_EQ(controller->lastIntroState(), "STATE_INTRO_MARS");
    EXPECT_EQ(ModelLocator::currentLevel, MarsStagesController::STAGE_1);
    EXPECT_EQ(Game::STAGE->parent(), controller.get());

    controller->garbage();
    // The local pointer still owns the controller, so the empty stage and art below come from
    // garbage(), not from its destructor.
    Game::STAGES_CONTROLLER.reset();
    EXPECT_FALSE(Game::STAGE);
    EXPECT_FALSE(AssetModel_Mars::AM) << "leaving Mars purges its art";

    // Both values must be in place before enter(), during which the starting level is chosen: here
    // STAGE_5 instead of STAGE_1.
    ModelLocator::fromShop = true;
    ModelLocator::currentLevel = MarsStagesController::STAGE_5;
    auto back = enter();
    EXPECT_TRUE(std::dynamic_pointer_cast<mars::Level5>(Game::STAGE));
    EXPECT_EQ(back->lastIntroState(), "STATE_MARS_STAGE_5_INTRO");

    // An id Mars does not know leaves the running level alone.
    auto running = Game::STAGE;
    // Mars ids carry no planet prefix, so this one matches none. The copy in running keeps the old
    // level alive, so equal pointers prove it was not rebuilt.
    back->setStage("EARTH_STAGE_2");
    EXPECT_EQ(Game::STAGE, running);
}

TEST_F(MarsControllerFlow, TheLastLevelsEndGivesTheChestOnceAndGoesToJupiter) {
    // Clears the saved flag so that run 0 is the first award, whatever was stored earlier.
    SharedObjectModel::set_chest_awarded_from_complete_mars(false);
    const auto& end = MarsStagesController::descriptor().end;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        PlayFieldLinks::calls() = {};
        // Counts the difference, as the collection need not start empty: run 0 adds one chest, run
        // 1 none.
        const auto chests = SharedObjectModel::get_chests_collection().size();
        end.run();
        EXPECT_EQ(SharedObjectModel::get_chests_collection().size() - chests, run == 0 ? 1u : 0u);
        EXPECT_EQ(PlayFieldLinks::calls().lastState, ModelLocator::APP_STATE_JUPITER);
        EXPECT_EQ(PlayFieldLinks::calls().silverChest, run == 0 ? 1 : 0);
        EXPECT_TRUE(SharedObjectModel::is_chest_awarded_from_complete_mars());
        EXPECT_TRUE(SharedObjectModel::is_Jupiter_reveal());
    }
}

TEST_F(MarsControllerFlow, ALevelSetWithNoLifeLeftEndsTheRunAndLeavesTheControlsHidden) {
    auto controller = enter();
    ASSERT_TRUE(Game::STAGE);
    ASSERT_TRUE(Game::CONTROL);
    // The game over's screen hides the controls; the abandoned level must not bring them back.
    Game::CONTROL->setVisible(false);
    Game::CONTROL->setTouchable(false);
    // Cleared after enter(), so the state read below can only come from setStage().
    PlayFieldLinks::calls() = {};
    ModelLocator::lives = 0;
    // STAGE_2 is a valid id, so it is the zero lives that prevent the build; unlike with an
    // unknown id, the running level is dropped too.
    controller->setStage(MarsStagesController::STAGE_2);
    EXPECT_FALSE(Game::STAGE) << "no level is built with no life left";
    EXPECT_EQ(PlayFieldLinks::calls().lastState, ModelLocator::APP_STATE_GAME_OVER);
    EXPECT_FALSE(Game::CONTROL->visible());
    EXPECT_FALSE(Game::CONTROL->touchable());
}
