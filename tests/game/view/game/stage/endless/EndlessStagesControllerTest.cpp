// The endless stage controller: its descriptor, the entry that loads Uranus's art and builds
// Endless_1 (also on a continue, which keeps the run and starts again at second 1), the rebuild
// that lets the old stage go first, the release that purges the Uranus store and unregisters its
// bullet kinds for the next entry, and the quit to the menu when there is no art to build with.
#include "game/view/game/stage/uranus/UranusFixture.h"

#include "game/model/AssetModel.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/game/stage/PlanetStagesController.h"
#include "game/view/game/stage/Planets.h"
#include "game/view/game/stage/endless/Endless_1.h"

using namespace uranus_test;
using ML = ModelLocator;

TEST(EndlessController, DescriptorRow) {
    const PlanetDescriptor& d = Planets::endless();
    EXPECT_EQ(Planets::of(ML::APP_STATE_ENDLESS), nullptr) << "the endless state has its own row";
    EXPECT_EQ(d.state, ML::APP_STATE_ENDLESS);
    EXPECT_EQ(d.artName, "uranus");
    EXPECT_EQ(d.manager, &AssetModel_Uranus::AM);
    EXPECT_EQ(d.kinds, &AssetModel_Uranus::kinds) << "the bullet kinds it registers are Uranus's";
    ASSERT_EQ(d.stages.size(), 1u);
    EXPECT_EQ(d.stages[0].id, "STAGE_1");
    EXPECT_EQ(d.stages[0].introState, "STATE_ENDLESS_STAGE_1_INTRO");
    EXPECT_TRUE(d.alwaysFirstStage);
    EXPECT_TRUE(d.introAfterLevel);
    EXPECT_TRUE(d.titleNotice.empty()) << "no planet notice";
    EXPECT_TRUE(d.reachAchievement.empty());
    EXPECT_EQ(d.end.revealNext, &SharedObjectModel::set_Neptune_reveal);
    EXPECT_EQ(d.end.nextPlanetState, ML::APP_STATE_NEPTUNE);
    EXPECT_FALSE(d.end.isChestAwarded);
    EXPECT_TRUE(d.end.artifact.empty());
    EXPECT_EQ(d.name, "EndlessStagesController") << "the controller's name in the tree and the dumps";
    EXPECT_EQ(Planets::played(ML::APP_STATE_ENDLESS), &d);
    EXPECT_EQ(Planets::played(ML::APP_STATE_MARS), Planets::of(ML::APP_STATE_MARS));
    EXPECT_EQ(Planets::played(ML::APP_STATE_SHOP), nullptr);
}

namespace {

class EndlessControllerFlow : public UranusTest {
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
        auto controller = std::make_shared<PlanetStagesController>(Planets::endless());
        Game::STAGES_CONTROLLER = controller;
        std::static_pointer_cast<engine::Sprite>(h().engine().root())->addChildAt(controller, 0);
        for (int i = 0; i < 200 && !Game::STAGE; ++i)
            h().frames(1);
        return controller;
    }
    static int stagesUnder(const engine::DisplayObjectContainer& c) {
        int n = 0;
        for (int i = 0; i < c.numChildren(); ++i)
            n += dynamic_cast<AStage*>(c.getChildAt(i).get()) != nullptr;
        return n;
    }
};

} // namespace

// A continue: the run's lives and score stay, the recorded level is ignored, and the stage
// starts at second 1 with one warrior.
TEST_F(EndlessControllerFlow, EntryBuildsStageOneAlsoOnAContinue) {
    ML::fromShop = true;
    ML::currentLevel = "STAGE_4";
    ML::lives = 1;
    ML::score = 1234;
    auto controller = enter();
    ASSERT_TRUE(AssetModel_Uranus::AM) << "the controller loads textures-uranus";
    auto stage = std::dynamic_pointer_cast<Endless_1>(Game::STAGE);
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->parent(), controller.get());
    EXPECT_EQ(ML::currentLevel, "STAGE_1");
    EXPECT_EQ(controller->lastIntroState(), "STATE_ENDLESS_STAGE_1_INTRO");
    EXPECT_FALSE(ML::fromShop) << "cleared by the stage";
    EXPECT_EQ(ML::lives, 1);
    EXPECT_EQ(ML::score, 1234);
    EXPECT_EQ(AssetModel_Uranus::sizeOf("MeteoriteBlue"), 70u);
    // Without a backdrop the controller starts the stage when the 4 s intro would end.
    for (int i = 0; i < 60 * 6 && stage->seconds < 1; ++i)
        h().frames(1);
    ASSERT_EQ(stage->seconds, 1);
    EXPECT_EQ(stage->customSeconds(), 1);
    EXPECT_EQ(stage->spawned(), 1) << "second 1 sends one warrior";
}

// Building the stage again releases the old one before the new one is made: one stage under the
// controller, and the old one is gone once the frame that released it has ended. An unknown id
// builds nothing.
TEST_F(EndlessControllerFlow, RebuildLetsTheOldStageGoFirst) {
    auto controller = enter();
    ASSERT_TRUE(Game::STAGE);
    std::weak_ptr<AStage> old = Game::STAGE;
    controller->setStage("STAGE_1");
    ASSERT_TRUE(Game::STAGE);
    EXPECT_NE(Game::STAGE, old.lock());
    EXPECT_EQ(stagesUnder(*controller), 1);
    h().frames(2);
    EXPECT_TRUE(old.expired());

    // Any other id runs only the base step: it is recorded, and the stage stays.
    auto current = Game::STAGE;
    controller->setStage("STAGE_2");
    EXPECT_EQ(ML::currentLevel, "STAGE_2");
    EXPECT_EQ(Game::STAGE, current);
    EXPECT_EQ(stagesUnder(*controller), 1);
}

// The release purges the Uranus store and unregisters its bullet kinds; the next entry registers
// them and builds every endless pool anew.
TEST_F(EndlessControllerFlow, ReleasePurgesTheUranusStoreForTheNextEntry) {
    auto controller = enter();
    ASSERT_TRUE(Game::STAGE);
    std::weak_ptr<AStage> stage = Game::STAGE;
    auto firstWarrior = AssetModel_Uranus::Warrior_4_Pool.objects.front();
    controller->garbage();
    Game::STAGES_CONTROLLER.reset();
    EXPECT_FALSE(Game::STAGE);
    EXPECT_FALSE(AssetModel_Uranus::AM);
    EXPECT_FALSE(AssetModel_Uranus::IS_Warrior_4);
    EXPECT_FALSE(AssetModel_Uranus::IS_Meteorite);
    EXPECT_FALSE(BulletSpawner::isEnemyKindRegistered(ML::BULLET_WARRIOR_URANUS)) << "nor its bullet kinds";
    h().frames(2);
    EXPECT_TRUE(stage.expired());

    controller = enter();
    ASSERT_TRUE(std::dynamic_pointer_cast<Endless_1>(Game::STAGE));
    EXPECT_TRUE(BulletSpawner::isEnemyKindRegistered(ML::BULLET_WARRIOR_URANUS)) << "registered anew";
    EXPECT_EQ(AssetModel_Uranus::sizeOf("Warrior_4"), 40u);
    EXPECT_EQ(AssetModel_Uranus::sizeOf("Warrior_5"), 60u);
    EXPECT_NE(AssetModel_Uranus::Warrior_4_Pool.objects.front(), firstWarrior) << "a new pool";
}

// With no Uranus art the base step quits to the main menu and nothing is built.
TEST_F(EndlessControllerFlow, WithoutArtItQuitsToTheMenu) {
    h().endLevel();
    ML::currentPlanet = ML::APP_STATE_ENDLESS;
    auto controller =
        std::make_shared<PlanetStagesController>(Planets::endless()); // never shown: nothing loads
    Game::STAGES_CONTROLLER = controller;
    controller->setStage("STAGE_1");
    EXPECT_FALSE(controller->proceed);
    EXPECT_EQ(PlayFieldLinks::calls().lastState, ML::APP_STATE_QUIT_GAME);
    EXPECT_FALSE(Game::STAGE);
    EXPECT_EQ(stagesUnder(*controller), 0);
}
