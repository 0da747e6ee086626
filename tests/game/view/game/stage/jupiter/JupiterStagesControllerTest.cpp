// Jupiter's stage controller: its descriptor against the stage table, the entry that starts level
// 1 behind the planet intro, a planet return that starts the recorded level, the release that
// purges the Jupiter pools and art, and the end of the last level with Behemoth's wing.
#include "game/view/game/stage/jupiter/JupiterFixture.h"

#include "game/view/Game.h"
#include "game/view/Reveal.h"
#include "game/view/game/stage/Planets.h"
#include "game/view/game/stage/jupiter/JupiterStagesController.h"
#include "game/view/game/stage/jupiter/Level1.h"
#include "game/view/game/stage/jupiter/Level5.h"

using namespace jupiter_test;

TEST(JupiterController, DescriptorRow) {
    const PlanetDescriptor& d = JupiterStagesController::descriptor();
    EXPECT_EQ(Planets::of(ModelLocator::APP_STATE_JUPITER), Planets::of(d.state));
    ASSERT_TRUE(Planets::of(ModelLocator::APP_STATE_JUPITER));
    EXPECT_EQ(Planets::of(ModelLocator::APP_STATE_JUPITER)->artName, "jupiter");
    EXPECT_EQ(d.manager, &AssetModel_Jupiter::AM);
    const char* intros[] = {"STATE_INTRO_JUPITER",         "STATE_JUPITER_STAGE_2_INTRO",
                            "STATE_JUPITER_STAGE_3_INTRO", "STATE_JUPITER_STAGE_4_INTRO",
                            "STATE_JUPITER_STAGE_5_INTRO", "STATE_JUPITER_STAGE_6_INTRO"};
    const std::string* ids[] = {&JupiterStagesController::STAGE_1, &JupiterStagesController::STAGE_2,
                                &JupiterStagesController::STAGE_3, &JupiterStagesController::STAGE_4,
                                &JupiterStagesController::STAGE_5, &JupiterStagesController::STAGE_6};
    ASSERT_EQ(d.stages.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.stages[i].id, "STAGE_" + std::to_string(i + 1)) << "no planet prefix";
        EXPECT_EQ(*ids[i], d.stages[i].id);
        EXPECT_EQ(d.stages[i].introState, intros[i]);
        EXPECT_TRUE(d.stages[i].create);
    }
    EXPECT_EQ(d.firstStage, "STAGE_1");
    EXPECT_EQ(d.titleNotice, ModelLocator::APP_STATE_JUPITER);
    EXPECT_EQ(d.reachAchievement, "ACHIEVEMENT_REACH_JUPITER");
    EXPECT_EQ(d.end.nextPlanetState, ModelLocator::APP_STATE_SATURN);
    EXPECT_EQ(d.end.revealNext, &SharedObjectModel::set_Saturn_reveal);
    EXPECT_EQ(d.end.isChestAwarded, &SharedObjectModel::is_chest_awarded_from_complete_jupiter);
    EXPECT_EQ(d.end.artifact, Reveal::ARTIFACT_BEHEMOTH_WING);
    EXPECT_EQ(d.end.artifactReturnStage, "STAGE_1");
    auto controller = Planets::makeController(d);
    EXPECT_TRUE(std::dynamic_pointer_cast<JupiterStagesController>(controller));
}

namespace {

class JupiterControllerFlow : public JupiterTest {
protected:
    void SetUp() override {
        JupiterTest::SetUp();
        AssetModel_Jupiter::purge(); // the controller loads its own
    }
    void TearDown() override {
        if (Game::STAGES_CONTROLLER) {
            Game::STAGES_CONTROLLER->garbage();
            Game::STAGES_CONTROLLER.reset();
        }
        JupiterTest::TearDown();
    }
    /// A new Mars controller on the display, as the state machine makes it, run until its
    /// first level is built.
    std::shared_ptr<JupiterStagesController> enter() {
        h().endLevel();
        auto controller = std::make_shared<JupiterStagesController>();
        Game::STAGES_CONTROLLER = controller;
        std::static_pointer_cast<engine::Sprite>(h().engine().root())->addChildAt(controller, 0);
        for (int i = 0; i < 200 && !Game::STAGE; ++i)
            h().frames(1);
        return controller;
    }
};

} // namespace

TEST_F(JupiterControllerFlow, EntryStartsLevelOneAndAReturnTheRecordedLevel) {
    auto controller = enter();
    ASSERT_TRUE(AssetModel_Jupiter::AM) << "the controller loads textures-jupiter";
    ASSERT_TRUE(std::dynamic_pointer_cast<jupiter::Level1>(Game::STAGE));
    EXPECT_EQ(controller->lastIntroState(), "STATE_INTRO_JUPITER");
    EXPECT_EQ(ModelLocator::currentLevel, JupiterStagesController::STAGE_1);
    EXPECT_EQ(Game::STAGE->parent(), controller.get());

    controller->garbage();
    Game::STAGES_CONTROLLER.reset();
    EXPECT_FALSE(Game::STAGE);
    EXPECT_FALSE(AssetModel_Jupiter::AM) << "leaving Jupiter purges its art";

    ModelLocator::fromShop = true;
    ModelLocator::currentLevel = JupiterStagesController::STAGE_5;
    auto back = enter();
    EXPECT_TRUE(std::dynamic_pointer_cast<jupiter::Level5>(Game::STAGE));
    EXPECT_EQ(back->lastIntroState(), "STATE_JUPITER_STAGE_5_INTRO");

    // An id Jupiter does not know leaves the running level alone.
    auto running = Game::STAGE;
    back->setStage("EARTH_STAGE_2");
    EXPECT_EQ(Game::STAGE, running);
}

// The chest once, Saturn revealed; the first end shows Behemoth's wing and then returns to
// Saturn's first stage, every later end goes to Saturn at once.
TEST_F(JupiterControllerFlow, TheLastLevelsEndGivesTheChestOnceRevealsTheWingOnceAndGoesToSaturn) {
    SharedObjectModel::set_chest_awarded_from_complete_jupiter(false);
    SharedObjectModel::setArtifact_1_reveal(false);
    const auto& end = JupiterStagesController::descriptor().end;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        PlayFieldLinks::calls() = {};
        ModelLocator::currentLevel = JupiterStagesController::STAGE_6;
        ModelLocator::artifactToReveal.clear();
        const auto chests = SharedObjectModel::get_chests_collection().size();
        end.run();
        EXPECT_EQ(SharedObjectModel::get_chests_collection().size() - chests, run == 0 ? 1u : 0u);
        EXPECT_EQ(PlayFieldLinks::calls().silverChest, run == 0 ? 1 : 0);
        EXPECT_TRUE(SharedObjectModel::is_chest_awarded_from_complete_jupiter());
        EXPECT_TRUE(SharedObjectModel::is_Saturn_reveal());
        EXPECT_TRUE(SharedObjectModel::isArtifact_1_reveal());
        if (run == 0) {
            EXPECT_EQ(PlayFieldLinks::calls().lastState, ModelLocator::APP_STATE_REVEAL);
            EXPECT_EQ(ModelLocator::artifactToReveal, Reveal::ARTIFACT_BEHEMOTH_WING);
            EXPECT_EQ(ModelLocator::currentPlanet, ModelLocator::APP_STATE_SATURN);
            EXPECT_EQ(ModelLocator::currentLevel, "STAGE_1") << "the reveal returns to Saturn's first stage";
        } else {
            EXPECT_EQ(PlayFieldLinks::calls().lastState, ModelLocator::APP_STATE_SATURN);
            EXPECT_TRUE(ModelLocator::artifactToReveal.empty());
        }
    }
}

// Level 2 made after level 1 in one controller builds its own phoenixes and a new bullet pool;
// the first phoenixes stay until the purge. A planet return to stage 5 makes level 5 directly.
TEST_F(JupiterControllerFlow, LevelsBuildTheirPoolsOnce) {
    auto controller = enter();
    ASSERT_TRUE(std::dynamic_pointer_cast<jupiter::Level1>(Game::STAGE));
    EXPECT_EQ(AssetModel_Jupiter::sizeOf("Warrior_1"), 20u);
    EXPECT_EQ(AssetModel_Jupiter::sizeOf("Bullet_Warrior"), 20u);
    std::weak_ptr<jupiter::Bullet_Warrior> firstBullet = AssetModel_Jupiter::Bullet_Warrior_Pool.objects[0];
    std::weak_ptr<Phoenix1> firstPhoenix = AssetModel_Jupiter::Warrior_1_Pool.objects[0];
    controller->setStage(JupiterStagesController::STAGE_2);
    EXPECT_EQ(AssetModel_Jupiter::sizeOf("Warrior_2"), 20u);
    EXPECT_TRUE(firstBullet.expired()) << "the bullet pool is built anew with the enemy pool";
    EXPECT_FALSE(firstPhoenix.expired());
    controller->setStage(JupiterStagesController::STAGE_6);
    EXPECT_EQ(AssetModel_Jupiter::sizeOf("Boss"), 1u);
    EXPECT_EQ(AssetModel_Jupiter::sizeOf("Bullet_Warrior"), 60u);
    EXPECT_EQ(AssetModel_Jupiter::sizeOf("Warrior_2"), 20u);
    EXPECT_EQ(controller->lastIntroState(), "STATE_JUPITER_STAGE_6_INTRO");

    controller->garbage();
    Game::STAGES_CONTROLLER.reset();
    for (const char* k :
         {"Warrior_1", "Warrior_2", "Warrior_3", "Warrior_4", "Meteorite", "Boss", "Bullet_Warrior"})
        EXPECT_FALSE(AssetModel_Jupiter::isBuilt(k)) << k;
    EXPECT_FALSE(AssetModel_Jupiter::AM);
}
