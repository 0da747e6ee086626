// Saturn's stage controller: its descriptor against the stage table, the entry that starts level
// 1 behind the planet intro, a planet return that starts the recorded level, the release that
// purges the Saturn art, and the end of the last level with Algol's arm and Uranus.
#include "game/view/game/stage/saturn/SaturnFixture.h"

#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/Reveal.h"
#include "game/view/game/stage/Planets.h"
#include "game/view/game/stage/saturn/Level1.h"
#include "game/view/game/stage/saturn/Level3.h"
#include "game/view/game/stage/saturn/SaturnStagesController.h"

using namespace saturn_test;

// Checks the descriptor's data without entering the planet: no controller is put on the display
// tree and no level is built. Function and manager fields are compared by address, so this test
// shows what is wired, while the flow tests below show what it does.
TEST(SaturnController, DescriptorRow) {
    const PlanetDescriptor& d = SaturnStagesController::descriptor();
    // A null row stops the test here, before the next line and the last one dereference it.
    ASSERT_TRUE(Planets::of(ModelLocator::APP_STATE_SATURN));
    EXPECT_EQ(Planets::of(ModelLocator::APP_STATE_SATURN)->artName, "saturn");
    // The address of the static is compared, not the manager it holds, so the result does not
    // depend on whether the art is loaded.
    EXPECT_EQ(d.manager, &AssetModel_Saturn::AM);
    const char* intros[] = {"STATE_INTRO_SATURN",         "STATE_SATURN_STAGE_2_INTRO",
                            "STATE_SATURN_STAGE_3_INTRO", "STATE_SATURN_STAGE_4_INTRO",
                            "STATE_SATURN_STAGE_5_INTRO", "STATE_SATURN_STAGE_6_INTRO"};
    // The controller's constants and the descriptor's ids must agree, as the tests below write
    // these constants into `currentLevel` and expect the matching level to start.
    const std::string* ids[] = {&SaturnStagesController::STAGE_1, &SaturnStagesController::STAGE_2,
                                &SaturnStagesController::STAGE_3, &SaturnStagesController::STAGE_4,
                                &SaturnStagesController::STAGE_5, &SaturnStagesController::STAGE_6};
    ASSERT_EQ(d.stages.size(), 6u);
    // The index is zero-based and the ids start at one: i = 2 checks "STAGE_3" and its intro
    // "STATE_SATURN_STAGE_3_INTRO". Stage 1 alone has an intro name outside that pattern.
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.stages[i].id, "STAGE_" + std::to_string(i + 1));
        EXPECT_EQ(*ids[i], d.stages[i].id);
        EXPECT_EQ(d.stages[i].introState, intros[i]);
        EXPECT_TRUE(d.stages[i].create);
    }
    EXPECT_EQ(d.firstStage, "STAGE_1");
    EXPECT_EQ(d.titleNotice, ModelLocator::APP_STATE_SATURN);
    EXPECT_EQ(d.reachAchievement, "ACHIEVEMENT_REACH_SATURN");
    EXPECT_EQ(d.end.nextPlanetState, ModelLocator::APP_STATE_URANUS);
    // The setter is not called here; the last test runs the end and reads the flags it leaves.
    EXPECT_EQ(d.end.revealNext, &SharedObjectModel::set_Uranus_reveal);
    EXPECT_EQ(d.end.isChestAwarded, &SharedObjectModel::is_chest_awarded_from_complete_saturn);
    EXPECT_EQ(d.end.artifact, Reveal::ARTIFACT_ALGOL_ARM);
    EXPECT_EQ(d.end.isArtifactRevealed, &SharedObjectModel::isArtifact_2_reveal);
    EXPECT_EQ(d.end.artifactReturnStage, "STAGE_1");
    // The cast gives null for a plain base controller, so this holds only if the factory builds
    // Saturn's own class.
    EXPECT_TRUE(std::dynamic_pointer_cast<SaturnStagesController>(Planets::makeController(d)));
}

namespace {

// Enters Saturn through a live controller. The tests share the global `Game::STAGES_CONTROLLER`
// and `Game::STAGE`, so each must leave them released.
class SaturnControllerFlow : public SaturnTest {
protected:
    void SetUp() override {
        SaturnTest::SetUp();
        // Art still loaded at this point would let the later check that the controller loads it
        // pass for the wrong reason.
        AssetModel_Saturn::purge(); // the controller loads its own
    }
    void TearDown() override {
        // Covers a test that stopped early on a failed ASSERT with its controller still installed;
        // a test that already released its own leaves null here.
        if (Game::STAGES_CONTROLLER) {
            Game::STAGES_CONTROLLER->garbage();
            Game::STAGES_CONTROLLER.reset();
        }
        SaturnTest::TearDown();
    }
    // Installs a new controller globally before adding it to the tree, then steps frames until a
    // level exists. After 200 frames it gives up and returns the controller with `Game::STAGE`
    // still null, so callers must check the stage themselves.
    std::shared_ptr<SaturnStagesController> enter() {
        h().endLevel();
        auto controller = std::make_shared<SaturnStagesController>();
        Game::STAGES_CONTROLLER = controller;
        std::static_pointer_cast<engine::Sprite>(h().engine().root())->addChildAt(controller, 0);
        for (int i = 0; i < 200 && !Game::STAGE; ++i)
            h().frames(1);
        return controller;
    }
};

} // namespace

TEST_F(SaturnControllerFlow, EntryStartsLevelOneAndAReturnTheRecordedLevel) {
    auto controller = enter();
    ASSERT_TRUE(AssetModel_Saturn::AM) << "the controller loads textures-saturn";
    // A null stage also casts to null, so an entry that timed out fails here too.
    ASSERT_TRUE(std::dynamic_pointer_cast<saturn::Level1>(Game::STAGE));
    EXPECT_EQ(controller->lastIntroState(), "STATE_INTRO_SATURN");
    EXPECT_EQ(ModelLocator::currentLevel, SaturnStagesController::STAGE_1);

    // The local pointer keeps the controller alive past the reset, so the released stage and art
    // are the work of `garbage()`, not of a destructor.
    controller->garbage();
    Game::STAGES_CONTROLLER.reset();
    EXPECT_FALSE(Game::STAGE);
    EXPECT_FALSE(AssetModel_Saturn::AM) << "leaving Saturn purges its art";

    // Both globals must be set before `enter()`, because the level is chosen while its frames run.
    ModelLocator::fromShop = true;
    ModelLocator::currentLevel = SaturnStagesController::STAGE_3;
    auto back = enter();
    EXPECT_TRUE(std::dynamic_pointer_cast<saturn::Level3>(Game::STAGE));
    EXPECT_EQ(back->lastIntroState(), "STATE_SATURN_STAGE_3_INTRO");
    // Holding the level keeps its address from being reused, so equality below proves it is the
    // very same object.
    auto running = Game::STAGE;
    back->setStage("STAGE_7");
    EXPECT_EQ(Game::STAGE, running) << "an unknown id builds nothing";
}

TEST_F(SaturnControllerFlow, TheLastLevelsEndGivesTheChestOnceRevealsTheArmOnceAndGoesToUranus) {
    // Cleared once, outside the loop: the second run must meet the flags as the first left them.
    SharedObjectModel::set_chest_awarded_from_complete_saturn(false);
    SharedObjectModel::setArtifact_2_reveal(false);
    const auto& end = SaturnStagesController::descriptor().end;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        PlayFieldLinks::calls() = {};
        // The first run leaves "STAGE_1" and the arm in these globals, so each run sets them
        // again; an empty artifact after the second run then means it was not asked for anew.
        ModelLocator::currentLevel = SaturnStagesController::STAGE_6;
        ModelLocator::artifactToReveal.clear();
        // Only the growth is compared, so chests already in the collection do not matter.
        const auto chests = SharedObjectModel::get_chests_collection().size();
        end.run();
        EXPECT_EQ(SharedObjectModel::get_chests_collection().size() - chests, run == 0 ? 1u : 0u);
        EXPECT_TRUE(SharedObjectModel::is_chest_awarded_from_complete_saturn());
        EXPECT_TRUE(SharedObjectModel::is_Uranus_reveal());
        EXPECT_TRUE(SharedObjectModel::isArtifact_2_reveal());
        // The first run goes to the reveal and records Uranus and its first stage as the place to
        // continue; the second finds the arm revealed and enters Uranus directly.
        if (run == 0) {
            EXPECT_EQ(PlayFieldLinks::calls().lastState, ModelLocator::APP_STATE_REVEAL);
            EXPECT_EQ(ModelLocator::artifactToReveal, Reveal::ARTIFACT_ALGOL_ARM);
            EXPECT_EQ(ModelLocator::currentPlanet, ModelLocator::APP_STATE_URANUS);
            EXPECT_EQ(ModelLocator::currentLevel, "STAGE_1");
        } else {
            EXPECT_EQ(PlayFieldLinks::calls().lastState, ModelLocator::APP_STATE_URANUS);
            EXPECT_TRUE(ModelLocator::artifactToReveal.empty());
        }
    }
}
