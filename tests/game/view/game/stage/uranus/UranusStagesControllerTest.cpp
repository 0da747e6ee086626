// Uranus's stage controller: its descriptor against the stage table, the entry that starts level
// 1 behind the planet intro, a planet return that starts level 4 behind its own intro, the pools
// that gather over one stay (and the bullet pool level 3 builds anew after level 1), the release
// that purges the Uranus store, and the end of level 6 with the chest once and Neptune.
#include "game/view/game/stage/uranus/UranusFixture.h"

#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/game/stage/Planets.h"
#include "game/view/game/stage/uranus/Level1.h"
#include "game/view/game/stage/uranus/Level2.h"
#include "game/view/game/stage/uranus/Level3.h"
#include "game/view/game/stage/uranus/Level4.h"
#include "game/view/game/stage/uranus/UranusStagesController.h"

using namespace uranus_test;

TEST(UranusController, DescriptorRow) {
    const PlanetDescriptor& d = UranusStagesController::descriptor();
    ASSERT_TRUE(Planets::of(ModelLocator::APP_STATE_URANUS)) << "Uranus is registered";
    EXPECT_EQ(Planets::of(ModelLocator::APP_STATE_URANUS)->artName, "uranus");
    EXPECT_EQ(d.artName, "uranus");
    EXPECT_EQ(d.manager, &AssetModel_Uranus::AM);
    const char* intros[] = {"STATE_INTRO_URANUS",         "STATE_URANUS_STAGE_2_INTRO",
                            "STATE_URANUS_STAGE_3_INTRO", "STATE_URANUS_STAGE_4_INTRO",
                            "STATE_URANUS_STAGE_5_INTRO", "STATE_URANUS_STAGE_6_INTRO"};
    const std::string* ids[] = {&UranusStagesController::STAGE_1, &UranusStagesController::STAGE_2,
                                &UranusStagesController::STAGE_3, &UranusStagesController::STAGE_4,
                                &UranusStagesController::STAGE_5, &UranusStagesController::STAGE_6};
    ASSERT_EQ(d.stages.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.stages[i].id, "STAGE_" + std::to_string(i + 1));
        EXPECT_EQ(*ids[i], d.stages[i].id);
        EXPECT_EQ(d.stages[i].introState, intros[i]);
        EXPECT_TRUE(d.stages[i].create);
    }
    EXPECT_EQ(d.firstStage, "STAGE_1");
    EXPECT_EQ(d.titleNotice, ModelLocator::APP_STATE_URANUS);
    EXPECT_EQ(d.reachAchievement, "ACHIEVEMENT_REACH_URANUS");
    EXPECT_EQ(d.end.nextPlanetState, ModelLocator::APP_STATE_NEPTUNE);
    EXPECT_EQ(d.end.revealNext, &SharedObjectModel::set_Neptune_reveal);
    EXPECT_EQ(d.end.isChestAwarded, &SharedObjectModel::is_chest_awarded_from_complete_uranus);
    EXPECT_EQ(d.end.setChestAwarded, &SharedObjectModel::set_chest_awarded_from_complete_uranus);
    EXPECT_TRUE(d.end.artifact.empty()) << "no artifact behind Uranus";
    EXPECT_TRUE(std::dynamic_pointer_cast<UranusStagesController>(Planets::makeController(d)));
}

namespace {

class UranusControllerFlow : public UranusTest {
protected:
    void SetUp() override {
        UranusTest::SetUp();
        AssetModel_Uranus::purge(); // the controller loads its own
    }
    void TearDown() override {
        if (Game::STAGES_CONTROLLER) {
            Game::STAGES_CONTROLLER->garbage();
            Game::STAGES_CONTROLLER.reset();
        }
        UranusTest::TearDown();
    }
    std::shared_ptr<UranusStagesController> enter() {
        h().endLevel();
        auto controller = std::make_shared<UranusStagesController>();
        Game::STAGES_CONTROLLER = controller;
        std::static_pointer_cast<engine::Sprite>(h().engine().root())->addChildAt(controller, 0);
        for (int i = 0; i < 200 && !Game::STAGE; ++i)
            h().frames(1);
        return controller;
    }
};

} // namespace

TEST_F(UranusControllerFlow, EntryStartsLevelOneAndAReturnTheRecordedLevel) {
    auto controller = enter();
    ASSERT_TRUE(AssetModel_Uranus::AM) << "the controller loads textures-uranus";
    ASSERT_TRUE(std::dynamic_pointer_cast<uranus::Level1>(Game::STAGE));
    EXPECT_EQ(controller->lastIntroState(), "STATE_INTRO_URANUS");
    EXPECT_EQ(ModelLocator::currentLevel, UranusStagesController::STAGE_1);

    controller->garbage();
    Game::STAGES_CONTROLLER.reset();
    EXPECT_FALSE(Game::STAGE);
    EXPECT_FALSE(AssetModel_Uranus::AM) << "leaving Uranus purges its art";
    for (const char* kind : {"Warrior_2", "Bullet_Warrior_2", "Meteorite"})
        EXPECT_FALSE(AssetModel_Uranus::isBuilt(kind)) << kind;

    ModelLocator::fromShop = true;
    ModelLocator::currentLevel = UranusStagesController::STAGE_4;
    auto back = enter();
    EXPECT_TRUE(std::dynamic_pointer_cast<uranus::Level4>(Game::STAGE));
    EXPECT_EQ(back->lastIntroState(), "STATE_URANUS_STAGE_4_INTRO");
    EXPECT_EQ(AssetModel_Uranus::sizeOf("Bomb"), 40u);
    EXPECT_EQ(AssetModel_Uranus::sizeOf("Meteorite"), 40u);
    auto running = Game::STAGE;
    back->setStage("STAGE_7");
    EXPECT_EQ(Game::STAGE, running) << "an unknown id builds nothing";
    EXPECT_EQ(ModelLocator::currentLevel, "STAGE_7");
}

// Levels 1, 2 and 3 in one stay: every group's pools of 40, the shared rocks built once, and
// level 3 building the bullet pool of level 1 anew.
TEST_F(UranusControllerFlow, PoolsGatherOverOneStay) {
    auto controller = enter();
    ASSERT_TRUE(std::dynamic_pointer_cast<uranus::Level1>(Game::STAGE));
    auto firstRock = AssetModel_Uranus::Meteorite_Pool.objects.front();
    auto firstShot = AssetModel_Uranus::Bullet_Warrior_2_Pool.objects.front();
    controller->setStage(UranusStagesController::STAGE_2);
    ASSERT_TRUE(std::dynamic_pointer_cast<uranus::Level2>(Game::STAGE));
    controller->setStage(UranusStagesController::STAGE_3);
    ASSERT_TRUE(std::dynamic_pointer_cast<uranus::Level3>(Game::STAGE));
    for (const char* kind : {"Warrior_1", "Warrior_2", "Warrior_3", "Meteorite"})
        EXPECT_EQ(AssetModel_Uranus::sizeOf(kind), 40u) << kind;
    EXPECT_EQ(AssetModel_Uranus::sizeOf("Bullet_Warrior"), 20u);
    EXPECT_EQ(AssetModel_Uranus::sizeOf("Bullet_Warrior_2"), 20u);
    EXPECT_EQ(AssetModel_Uranus::Meteorite_Pool.objects.front(), firstRock) << "the rocks are shared";
    EXPECT_NE(AssetModel_Uranus::Bullet_Warrior_2_Pool.objects.front(), firstShot)
        << "level 3 builds its bullet pool anew";
}

TEST_F(UranusControllerFlow, TheLastLevelsEndGivesTheChestOnceAndRevealsNeptuneEveryTime) {
    SharedObjectModel::set_chest_awarded_from_complete_uranus(false);
    const auto& end = UranusStagesController::descriptor().end;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        PlayFieldLinks::calls() = {};
        const auto chests = SharedObjectModel::get_chests_collection().size();
        end.run();
        EXPECT_EQ(SharedObjectModel::get_chests_collection().size() - chests, run == 0 ? 1u : 0u);
        EXPECT_EQ(PlayFieldLinks::calls().silverChest, run == 0 ? 1 : 0);
        EXPECT_TRUE(SharedObjectModel::is_chest_awarded_from_complete_uranus());
        EXPECT_TRUE(SharedObjectModel::is_Neptune_reveal());
        EXPECT_EQ(PlayFieldLinks::calls().lastState, ModelLocator::APP_STATE_NEPTUNE);
    }
}
