// Neptune's stage controller: its descriptor against the stage table, the entry that starts level
// 1 behind the planet intro, a planet return that starts the recorded level, the level-to-level
// hand-over that keeps the pools, the release that purges the Neptune art, art that cannot be
// loaded (back to the space map with a notice), and the end of the lap with the chest, the third
// artifact and Earth's first level.
#include "game/view/game/stage/neptune/NeptuneFixture.h"

#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/Reveal.h"
#include "game/view/game/stage/Planets.h"
#include "game/view/game/stage/neptune/Level1.h"
#include "game/view/game/stage/neptune/Level2.h"
#include "game/view/game/stage/neptune/Level3.h"
#include "game/view/game/stage/neptune/Level4.h"
#include "game/view/game/stage/neptune/NeptuneStagesController.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>

using namespace neptune_test;
using NSC = NeptuneStagesController;

TEST(NeptuneController, DescriptorRow) {
    const PlanetDescriptor& d = NSC::descriptor();
    ASSERT_TRUE(Planets::of(ModelLocator::APP_STATE_NEPTUNE)) << "registered";
    EXPECT_EQ(Planets::of(ModelLocator::APP_STATE_NEPTUNE)->artName, "neptune");
    EXPECT_EQ(d.manager, &AssetModel_Neptune::AM);
    EXPECT_EQ(d.purge, &AssetModel_Neptune::purge);
    const char* intros[] = {"STATE_INTRO_NEPTUNE", "STATE_NEPTUNE_STAGE_2_INTRO",
                            "STATE_NEPTUNE_STAGE_3_INTRO", "STATE_NEPTUNE_STAGE_4_INTRO",
                            "STATE_NEPTUNE_STAGE_5_INTRO"};
    const std::string* ids[] = {&NSC::STAGE_1, &NSC::STAGE_2, &NSC::STAGE_3, &NSC::STAGE_4, &NSC::STAGE_5};
    ASSERT_EQ(d.stages.size(), 5u);
    for (std::size_t i = 0; i < d.stages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.stages[i].id, "STAGE_" + std::to_string(i + 1));
        EXPECT_EQ(*ids[i], d.stages[i].id);
        EXPECT_EQ(d.stages[i].introState, intros[i]);
        EXPECT_TRUE(d.stages[i].create);
    }
    EXPECT_EQ(d.firstStage, "STAGE_1");
    EXPECT_EQ(d.titleNotice, ModelLocator::APP_STATE_NEPTUNE);
    EXPECT_EQ(d.reachAchievement, "ACHIEVEMENT_REACH_NEPTUNE");
    EXPECT_EQ(d.end.nextPlanetState, ModelLocator::APP_STATE_EARTH);
    EXPECT_TRUE(d.end.nextLap) << "the run goes on with a new lap";
    EXPECT_FALSE(d.end.revealNext) << "no planet after Neptune";
    EXPECT_EQ(d.end.isChestAwarded, &SharedObjectModel::is_chest_awarded_from_complete_neptune);
    EXPECT_EQ(d.end.artifact, Reveal::ARTIFACT_MOTHER_HEAD);
    EXPECT_EQ(d.end.isArtifactRevealed, &SharedObjectModel::isArtifact_3_reveal);
    EXPECT_EQ(d.end.artifactReturnStage, "EARTH_STAGE_1") << "Earth's own id of its first level";
    EXPECT_EQ(d.artFailureState, ModelLocator::APP_STATE_SPACEMAP);
    EXPECT_TRUE(std::dynamic_pointer_cast<NSC>(Planets::makeController(d)));
}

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
    std::shared_ptr<NSC> enter(int frames = 200) {
        h().endLevel();
        auto controller = std::make_shared<NSC>();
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

TEST_F(NeptuneControllerFlow, EntryStartsLevelOneAndAReturnTheRecordedLevel) {
    auto controller = enter();
    ASSERT_TRUE(AssetModel_Neptune::AM) << "the controller loads textures-neptune";
    ASSERT_TRUE(std::dynamic_pointer_cast<neptune::Level1>(Game::STAGE));
    EXPECT_EQ(controller->lastIntroState(), "STATE_INTRO_NEPTUNE");
    EXPECT_EQ(ModelLocator::currentLevel, NSC::STAGE_1);
    EXPECT_EQ(AssetModel_Neptune::Warrior_1_Pool.objects.size(), 16u);
    EXPECT_EQ(AssetModel_Neptune::Bullet_Warrior_Pool.objects.size(), 30u);

    // Level 2 straight after level 1 keeps the birds; level 3 then keeps 16 birds and 40 bullets.
    controller->setStage(NSC::STAGE_2);
    ASSERT_TRUE(std::dynamic_pointer_cast<neptune::Level2>(Game::STAGE));
    EXPECT_EQ(controller->lastIntroState(), "STATE_NEPTUNE_STAGE_2_INTRO");
    controller->setStage(NSC::STAGE_3);
    ASSERT_TRUE(std::dynamic_pointer_cast<neptune::Level3>(Game::STAGE));
    EXPECT_EQ(AssetModel_Neptune::Warrior_1_Pool.objects.size(), 16u) << "the birds of level 1 serve";
    EXPECT_EQ(AssetModel_Neptune::Bullet_Warrior_Pool.objects.size(), 40u);

    leave();
    EXPECT_FALSE(Game::STAGE);
    EXPECT_FALSE(AssetModel_Neptune::AM) << "leaving Neptune purges its art";
    EXPECT_FALSE(AssetModel_Neptune::IS_Warrior_1);

    struct Return {
        const std::string* id;
        const char* intro;
        std::size_t birds, bullets;
    };
    // Level 3 in a visit of its own builds 9 birds, and the bullet pool of 30 comes last.
    for (const Return r : {Return{&NSC::STAGE_3, "STATE_NEPTUNE_STAGE_3_INTRO", 9, 30},
                           Return{&NSC::STAGE_4, "STATE_NEPTUNE_STAGE_4_INTRO", 0, 40}}) {
        SCOPED_TRACE(*r.id);
        ModelLocator::fromShop = true;
        ModelLocator::currentLevel = *r.id;
        auto back = enter();
        EXPECT_EQ(back->lastIntroState(), r.intro);
        ASSERT_TRUE(Game::STAGE);
        EXPECT_EQ(ModelLocator::currentLevel, *r.id);
        EXPECT_EQ(AssetModel_Neptune::Warrior_1_Pool.objects.size(), r.birds);
        EXPECT_EQ(AssetModel_Neptune::Bullet_Warrior_Pool.objects.size(), r.bullets);
        leave();
    }
    ModelLocator::fromShop = true;
    ModelLocator::currentLevel = NSC::STAGE_4;
    auto back = enter();
    EXPECT_TRUE(std::dynamic_pointer_cast<neptune::Level4>(Game::STAGE));
    auto running = Game::STAGE;
    back->setStage("STAGE_9");
    EXPECT_EQ(Game::STAGE, running) << "an unknown id builds nothing";
    EXPECT_EQ(ModelLocator::currentLevel, "STAGE_9") << "only the base step runs";
}

TEST_F(NeptuneControllerFlow, ArtThatCannotBeLoadedGoesBackToTheSpaceMapWithANotice) {
    support::TempDir empty;
    struct Case {
        const char* what;
        bool folder;    ///< the art folder exists
        bool damaged;   ///< its atlas cannot be read
        bool frameless; ///< the atlas lacks the warriors' frames
    };
    for (const Case c : {Case{"no folder", false, false, false}, Case{"damaged atlas", true, true, false},
                         Case{"names missing", true, false, true}}) {
        SCOPED_TRACE(c.what);
        PlayFieldLinks::calls() = {};
        const std::filesystem::path root = empty.path() / c.what;
        const std::filesystem::path folder = root / APlanetAssetModel::folderFor("neptune");
        if (c.folder) {
            std::filesystem::create_directories(folder);
            if (c.damaged) {
                std::ofstream(folder / "atlas.xml") << "<TextureAtlas imagePath=\"atlas.png\"><SubTexture";
            }
            if (c.frameless) {
                // A readable atlas that holds one unrelated picture.
                const auto art =
                    std::filesystem::path(OSTREVANE_INSTALL_DIR) / APlanetAssetModel::folderFor("neptune");
                for (const auto& f : std::filesystem::directory_iterator(art))
                    if (f.path().extension() == ".png") {
                        std::filesystem::copy_file(f.path(), folder / "atlas.png");
                        break;
                    }
                std::ofstream(folder / "atlas.xml") << "<TextureAtlas imagePath=\"atlas.png\">"
                                                       "<SubTexture name=\"nothing\" x=\"0\" y=\"0\" "
                                                       "width=\"4\" height=\"4\"/></TextureAtlas>";
            }
        }
        APlanetAssetModel::installDirOverride = root;
        support::LogCapture log;
        enter(100);
        EXPECT_EQ(PlayFieldLinks::calls().lastState, ModelLocator::APP_STATE_SPACEMAP);
        EXPECT_EQ(PlayFieldLinks::calls().artMissing, 1) << "the player is told";
        EXPECT_FALSE(Game::STAGE) << "no level is made";
        EXPECT_FALSE(Game::STAGES_CONTROLLER->proceed);
        EXPECT_EQ(log.count("APP_STATE_NEPTUNE: the planet's art could not be loaded"), 1u);
        leave();
        EXPECT_FALSE(AssetModel_Neptune::AM);
    }
}

TEST_F(NeptuneControllerFlow, TheLapsEndGivesTheChestOnceTheArtifactOnceAndEarthsFirstLevel) {
    SharedObjectModel::set_chest_awarded_from_complete_neptune(false);
    SharedObjectModel::setArtifact_3_reveal(false);
    const auto& end = NSC::descriptor().end;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        PlayFieldLinks::calls() = {};
        ModelLocator::isRepeat = false;
        ModelLocator::currentLevel = NSC::STAGE_5;
        ModelLocator::artifactToReveal.clear();
        const auto chests = SharedObjectModel::get_chests_collection().size();
        end.run();
        EXPECT_EQ(SharedObjectModel::get_chests_collection().size() - chests, run == 0 ? 1u : 0u);
        EXPECT_EQ(PlayFieldLinks::calls().silverChest, run == 0 ? 1 : 0);
        EXPECT_TRUE(SharedObjectModel::is_chest_awarded_from_complete_neptune());
        EXPECT_TRUE(SharedObjectModel::isArtifact_3_reveal());
        EXPECT_TRUE(ModelLocator::isRepeat) << "the next lap";
        if (run == 0) {
            EXPECT_EQ(PlayFieldLinks::calls().lastState, ModelLocator::APP_STATE_REVEAL);
            EXPECT_EQ(ModelLocator::artifactToReveal, Reveal::ARTIFACT_MOTHER_HEAD);
            EXPECT_EQ(ModelLocator::currentPlanet, ModelLocator::APP_STATE_EARTH);
            EXPECT_EQ(ModelLocator::currentLevel, "EARTH_STAGE_1")
                << "the reveal returns to Earth's first level";
        } else {
            EXPECT_EQ(PlayFieldLinks::calls().lastState, ModelLocator::APP_STATE_EARTH);
            EXPECT_TRUE(ModelLocator::artifactToReveal.empty());
        }
    }
}
