// Uranus's stage controller, what only Uranus does: the pools that gather over one stay (and the
// bullet pool level 3 builds anew after level 1), the pools a leave drops and a return builds.
// What every planet's controller does is in PlanetStagesControllerTest.cpp.
#include "game/view/game/stage/uranus/UranusFixture.h"

#include "game/view/Game.h"
#include "game/view/game/stage/PlanetStagesController.h"
#include "game/view/game/stage/Planets.h"
#include "game/view/game/stage/uranus/Level1.h"
#include "game/view/game/stage/uranus/Level2.h"
#include "game/view/game/stage/uranus/Level3.h"
#include "game/view/game/stage/uranus/Level4.h"

using namespace uranus_test;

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
    std::shared_ptr<PlanetStagesController> enter() {
        h().endLevel();
        auto controller =
            std::make_shared<PlanetStagesController>(*Planets::of(ModelLocator::APP_STATE_URANUS));
        Game::STAGES_CONTROLLER = controller;
        std::static_pointer_cast<engine::Sprite>(h().engine().root())->addChildAt(controller, 0);
        for (int i = 0; i < 200 && !Game::STAGE; ++i)
            h().frames(1);
        return controller;
    }
};

} // namespace

// Leaving drops the pools with the art; a return to level 4 builds that level's own pools.
TEST_F(UranusControllerFlow, ALeaveDropsThePoolsAndAReturnToLevelFourBuildsItsOwn) {
    auto controller = enter();
    ASSERT_TRUE(std::dynamic_pointer_cast<uranus::Level1>(Game::STAGE));
    controller->garbage();
    Game::STAGES_CONTROLLER.reset();
    for (const char* kind : {"Warrior_2", "Bullet_Warrior_2", "Meteorite"})
        EXPECT_FALSE(AssetModel_Uranus::isBuilt(kind)) << kind;

    ModelLocator::fromShop = true;
    ModelLocator::currentLevel = "STAGE_4";
    enter();
    ASSERT_TRUE(std::dynamic_pointer_cast<uranus::Level4>(Game::STAGE));
    EXPECT_EQ(AssetModel_Uranus::sizeOf("Bomb"), 40u);
    EXPECT_EQ(AssetModel_Uranus::sizeOf("Meteorite"), 40u);
}

// Levels 1, 2 and 3 in one stay: every group's pools of 40, the shared rocks built once, and
// level 3 building the bullet pool of level 1 anew.
TEST_F(UranusControllerFlow, PoolsGatherOverOneStay) {
    auto controller = enter();
    ASSERT_TRUE(std::dynamic_pointer_cast<uranus::Level1>(Game::STAGE));
    auto firstRock = AssetModel_Uranus::Meteorite_Pool.objects.front();
    auto firstShot = AssetModel_Uranus::Bullet_Warrior_2_Pool.objects.front();
    controller->setStage("STAGE_2");
    ASSERT_TRUE(std::dynamic_pointer_cast<uranus::Level2>(Game::STAGE));
    controller->setStage("STAGE_3");
    ASSERT_TRUE(std::dynamic_pointer_cast<uranus::Level3>(Game::STAGE));
    for (const char* kind : {"Warrior_1", "Warrior_2", "Warrior_3", "Meteorite"})
        EXPECT_EQ(AssetModel_Uranus::sizeOf(kind), 40u) << kind;
    EXPECT_EQ(AssetModel_Uranus::sizeOf("Bullet_Warrior"), 20u);
    EXPECT_EQ(AssetModel_Uranus::sizeOf("Bullet_Warrior_2"), 20u);
    EXPECT_EQ(AssetModel_Uranus::Meteorite_Pool.objects.front(), firstRock) << "the rocks are shared";
    EXPECT_NE(AssetModel_Uranus::Bullet_Warrior_2_Pool.objects.front(), firstShot)
        << "level 3 builds its bullet pool anew";
}
