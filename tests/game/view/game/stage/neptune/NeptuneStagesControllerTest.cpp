// Neptune's stage controller, what only Neptune does: the level-to-level hand-over that keeps the
// pools, the pools a return builds, and art that cannot be loaded (the run stops, as with every
// art). What every planet's controller does is in PlanetStagesControllerTest.cpp.
#include "game/view/game/stage/neptune/NeptuneFixture.h"

#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/Reveal.h"
#include "game/view/game/stage/PlanetStagesController.h"
#include "game/view/game/stage/Planets.h"
#include "game/view/game/stage/neptune/Level1.h"
#include "game/view/game/stage/neptune/Level2.h"
#include "game/view/game/stage/neptune/Level3.h"
#include "game/view/game/stage/neptune/Level4.h"

#include "support/TempDir.h"

#include <filesystem>
#include <fstream>

using namespace neptune_test;

namespace {

class NeptuneControllerFlow : public NeptuneTest {
protected:
    void SetUp() override {
        NeptuneTest::SetUp();
        AssetModel_Neptune::purge(); // the controller loads its own
    }
    void TearDown() override {
        if (Game::STAGES_CONTROLLER) {
            Game::STAGES_CONTROLLER->garbage();
            Game::STAGES_CONTROLLER.reset();
        }
        APlanetAssetModel::installDirOverride = OSTREVANE_INSTALL_DIR;
        NeptuneTest::TearDown();
    }
    std::shared_ptr<PlanetStagesController> enter(int frames = 200) {
        h().endLevel();
        auto controller =
            std::make_shared<PlanetStagesController>(*Planets::of(ModelLocator::APP_STATE_NEPTUNE));
        Game::STAGES_CONTROLLER = controller;
        std::static_pointer_cast<engine::Sprite>(h().engine().root())->addChildAt(controller, 0);
        for (int i = 0; i < frames && !Game::STAGE && PlayFieldLinks::calls().lastState.empty(); ++i)
            h().frames(1);
        return controller;
    }
    void leave() {
        Game::STAGES_CONTROLLER->garbage();
        Game::STAGES_CONTROLLER.reset();
    }
};

} // namespace

// Level 2 straight after level 1 keeps the birds; a return builds its level's own pools.
TEST_F(NeptuneControllerFlow, LevelsHandOverTheirPoolsAndAReturnBuildsItsOwn) {
    auto controller = enter();
    ASSERT_TRUE(std::dynamic_pointer_cast<neptune::Level1>(Game::STAGE));
    EXPECT_EQ(AssetModel_Neptune::Warrior_1_Pool.objects.size(), 16u);
    EXPECT_EQ(AssetModel_Neptune::Bullet_Warrior_Pool.objects.size(), 30u);

    // Level 3 then keeps 16 birds and 40 bullets.
    controller->setStage("STAGE_2");
    ASSERT_TRUE(std::dynamic_pointer_cast<neptune::Level2>(Game::STAGE));
    EXPECT_EQ(controller->lastIntroState(), "STATE_NEPTUNE_STAGE_2_INTRO");
    controller->setStage("STAGE_3");
    ASSERT_TRUE(std::dynamic_pointer_cast<neptune::Level3>(Game::STAGE));
    EXPECT_EQ(AssetModel_Neptune::Warrior_1_Pool.objects.size(), 16u) << "the birds of level 1 serve";
    EXPECT_EQ(AssetModel_Neptune::Bullet_Warrior_Pool.objects.size(), 40u);

    leave();
    EXPECT_FALSE(Game::STAGE);
    EXPECT_FALSE(AssetModel_Neptune::AM) << "leaving Neptune purges its art";
    EXPECT_FALSE(AssetModel_Neptune::IS_Warrior_1);

    struct Return {
        const char* id;
        const char* intro;
        std::size_t birds, bullets;
    };
    // Level 3 in a visit of its own builds 9 birds, and the bullet pool of 30 comes last.
    for (const Return r : {Return{"STAGE_3", "STATE_NEPTUNE_STAGE_3_INTRO", 9, 30},
                           Return{"STAGE_4", "STATE_NEPTUNE_STAGE_4_INTRO", 0, 40}}) {
        SCOPED_TRACE(r.id);
        ModelLocator::fromShop = true;
        ModelLocator::currentLevel = r.id;
        auto back = enter();
        EXPECT_EQ(back->lastIntroState(), r.intro);
        ASSERT_TRUE(Game::STAGE);
        EXPECT_EQ(ModelLocator::currentLevel, r.id);
        EXPECT_EQ(AssetModel_Neptune::Warrior_1_Pool.objects.size(), r.birds);
        EXPECT_EQ(AssetModel_Neptune::Bullet_Warrior_Pool.objects.size(), r.bullets);
        leave();
    }
}

// Neptune's art follows the rule of every art: what cannot be read stops the run from the frame
// that reads it, naming the file, and no level is made of it.
TEST_F(NeptuneControllerFlow, ArtThatCannotBeLoadedStopsTheRunNamingTheFile) {
    support::TempDir empty;
    struct Case {
        const char* what;
        bool folder; ///< the art folder exists, with a damaged atlas
    };
    for (const Case c : {Case{"no folder", false}, Case{"damaged atlas", true}}) {
        SCOPED_TRACE(c.what);
        PlayFieldLinks::calls() = {};
        const std::filesystem::path root = empty.path() / c.what;
        const std::filesystem::path folder = root / APlanetAssetModel::folderFor("neptune");
        if (c.folder) {
            std::filesystem::create_directories(folder);
            std::ofstream(folder / "atlas.xml") << "<TextureAtlas imagePath=\"atlas.png\"><SubTexture";
        }
        APlanetAssetModel::installDirOverride = root;
        try {
            enter(100);
            FAIL() << "the run went on";
        } catch (const std::runtime_error& e) {
            const std::string named = c.folder ? APlanetAssetModel::folderFor("neptune") + "/atlas.xml: "
                                               : folder.string() + ": no such asset folder";
            EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
        }
        EXPECT_FALSE(Game::STAGE) << "no level is made";
        EXPECT_TRUE(PlayFieldLinks::calls().lastState.empty()) << "the run stays where it stopped";
        leave();
        EXPECT_FALSE(AssetModel_Neptune::AM);
    }
}
