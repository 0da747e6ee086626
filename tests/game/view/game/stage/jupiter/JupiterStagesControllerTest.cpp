// Jupiter's stage controller, what only Jupiter does: the pools each level builds once. What
// every planet's controller does is in PlanetStagesControllerTest.cpp.
#include "game/view/game/stage/jupiter/JupiterFixture.h"

#include "game/view/Game.h"
#include "game/view/Reveal.h"
#include "game/view/game/stage/PlanetStagesController.h"
#include "game/view/game/stage/Planets.h"
#include "game/view/game/stage/jupiter/Level1.h"
#include "game/view/game/stage/jupiter/Level5.h"

using namespace jupiter_test;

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
    std::shared_ptr<PlanetStagesController> enter() {
        h().endLevel();
        auto controller =
            std::make_shared<PlanetStagesController>(*Planets::of(ModelLocator::APP_STATE_JUPITER));
        Game::STAGES_CONTROLLER = controller;
        std::static_pointer_cast<engine::Sprite>(h().engine().root())->addChildAt(controller, 0);
        for (int i = 0; i < 200 && !Game::STAGE; ++i)
            h().frames(1);
        return controller;
    }
};

} // namespace

// Level 2 made after level 1 in one controller builds its own phoenixes and a new bullet pool;
// the first phoenixes stay until the purge. A planet return to stage 5 makes level 5 directly.
TEST_F(JupiterControllerFlow, LevelsBuildTheirPoolsOnce) {
    auto controller = enter();
    ASSERT_TRUE(std::dynamic_pointer_cast<jupiter::Level1>(Game::STAGE));
    EXPECT_EQ(AssetModel_Jupiter::sizeOf("Warrior_1"), 20u);
    EXPECT_EQ(AssetModel_Jupiter::sizeOf("Bullet_Warrior"), 20u);
    std::weak_ptr<jupiter::Bullet_Warrior> firstBullet = AssetModel_Jupiter::Bullet_Warrior_Pool.objects[0];
    std::weak_ptr<Phoenix1> firstPhoenix = AssetModel_Jupiter::Warrior_1_Pool.objects[0];
    controller->setStage("STAGE_2");
    EXPECT_EQ(AssetModel_Jupiter::sizeOf("Warrior_2"), 20u);
    EXPECT_TRUE(firstBullet.expired()) << "the bullet pool is built anew with the enemy pool";
    EXPECT_FALSE(firstPhoenix.expired());
    controller->setStage("STAGE_6");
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
