// The whole program in-process, headless: from the main menu through the space map into
// Neptune, levels 1 to 4 played in order by the test pilot in simulated time, through the real
// galaxy shop behind levels 1 and 4 when the crystals allow it and the shooter behind level 3,
// each planet return starting the level recorded; then the lap's end: the Neptune chest once,
// the third artifact shown the first time only, and Earth's first level with one more repeat.
#include "flow/CampaignPlayer.h"
#include "support/TempDir.h"
#include "support/playfield/Autopilot.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/MainSession.h"
#include "game/view/Reveal.h"
#include "game/view/SpaceMap.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/neptune/NeptuneStagesController.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/null/NullRenderBackend.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using ML = ModelLocator;
using NSC = NeptuneStagesController;
using campaign_test::Player;

namespace {

/// Plays from the current state until level 4 has handed the run on to the fortress battle
/// (`currentLevel` "STAGE_5", straight or through the shop), a game over or the budget.
campaign_test::PlanetRun playToTheFortress(engine::Engine& engine, playfield::Autopilot& pilot, int budget) {
    Player p(engine);
    campaign_test::PlanetRun run;
    std::weak_ptr<AStage> lastStage;
    for (; run.frames < budget; ++run.frames) {
        pilot.step();
        engine.advanceFrame();
        if (Game::STAGE && Game::STAGE->isStarted() &&
            (lastStage.expired() || lastStage.lock() != Game::STAGE)) {
            lastStage = Game::STAGE;
            if (!run.levels.empty()) {
                const std::string& before = run.levels.back();
                const bool viaShop = !run.visits.empty() && run.visits.back().state == ML::APP_STATE_SHOP &&
                                     run.visits.back().afterLevel == before;
                if (before == "Neptune Level 1" && !viaShop)
                    run.shopSkipped.emplace_back(before, ML::isShopReady());
            }
            run.levels.push_back(AStage::LEVEL_ID);
        }
        const std::string state = Game::state;
        const std::string after = run.levels.empty() ? "" : run.levels.back();
        if (state == ML::APP_STATE_GAME_OVER)
            break;
        if (after == "Neptune Level 4" && ML::currentLevel == NSC::STAGE_5 &&
            (state == ML::APP_STATE_SHOP || !Game::STAGE || Game::STAGE->isStageComplete)) {
            if (state == ML::APP_STATE_SHOP)
                run.visits.push_back({state, after, campaign_test::visitShop(p), 0});
            break;
        }
        if (state == ML::APP_STATE_SHOP)
            run.visits.push_back({state, after, campaign_test::visitShop(p), 0});
        else if (state == ML::APP_STATE_SHOOTER)
            run.visits.push_back({state, after, "", campaign_test::playShooter(p, 12)});
        else if (state == ML::APP_STATE_ASTEROIDS || state == ML::APP_STATE_MEMORY) {
            ADD_FAILURE() << "Neptune leads to the shooter, not to " << state;
            break;
        }
    }
    return run;
}

} // namespace

TEST(NeptuneFlow, PlaysNeptuneOneToFourThroughShopAndShooterThenTheLapGoesBackToEarth) {
    const support::TempDir saveFolder("ostrevane-neptune-flow");
    const fs::path save = saveFolder.path();
    // A player past Uranus: Neptune revealed, the space map opening on it.
    SharedObjectModel::open(save);
    SharedObjectModel::setIntroPlayed(true);
    SharedObjectModel::set_Mars_reveal();
    SharedObjectModel::set_Jupiter_reveal();
    SharedObjectModel::set_Saturn_reveal();
    SharedObjectModel::set_Uranus_reveal();
    SharedObjectModel::set_Neptune_reveal();
    SharedObjectModel::setArtifact_1_reveal(true);
    SharedObjectModel::setArtifact_2_reveal(true);
    SharedObjectModel::setCurrentPlanet(ML::APP_STATE_NEPTUNE);
    SharedObjectModel::close();
    engine::AssetManager::setDefaultMissingNames(engine::AssetManager::MissingNames::Placeholder);
    engine::Engine engine(std::make_shared<engine::NullRenderBackend>(540, 960),
                          std::make_shared<engine::NullAudioBackend>(false));
    MainSession::Options options;
    options.installDir = OSTREVANE_INSTALL_DIR;
    options.saveDir = save;
    options.seed = 5;
    options.noAds = true;
    platform::Settings::setCurrent(
        platform::Settings::load(fs::path(OSTREVANE_INSTALL_DIR) / "settings.json"));
    engine.setRoot(MainSession::start(engine, options));
    engine.start();
    Player p(engine);
    ASSERT_TRUE(p.until([] { return Game::state == ML::APP_STATE_MAIN_MENU; }, 600));
    p.frames(30);
    ASSERT_FALSE(SharedObjectModel::is_chest_awarded_from_complete_neptune());
    ASSERT_FALSE(SharedObjectModel::isArtifact_3_reveal());

    campaign_test::enterFromTheMap(engine, ML::APP_STATE_NEPTUNE);
    p.frames(2);
    ASSERT_TRUE(std::dynamic_pointer_cast<NSC>(Game::STAGES_CONTROLLER));
    EXPECT_EQ(ML::lives, 3) << "an entry from the space map sets the lives";

    playfield::Autopilot pilot;
    const campaign_test::PlanetRun run = playToTheFortress(engine, pilot, 60 * 60 * 30);
    for (const campaign_test::Visit& v : run.visits)
        std::printf("[ after %s ] %s%s%s\n", v.afterLevel.c_str(), v.state.c_str(),
                    v.bought.empty() ? "" : (" bought " + v.bought).c_str(),
                    v.state == ML::APP_STATE_SHOOTER ? (" kills " + std::to_string(v.score)).c_str() : "");
    std::printf("[ Neptune 1-4 ] %d frames (%.0f s of play), score %d\n", run.frames, run.frames / 60.0,
                ML::score);

    const std::vector<std::string> expected = {"Neptune Level 1", "Neptune Level 2", "Neptune Level 3",
                                               "Neptune Level 4"};
    EXPECT_EQ(run.levels, expected);
    EXPECT_EQ(ML::currentLevel, NSC::STAGE_5) << "level 4 hands the run on to the fortress battle";
    EXPECT_EQ(ML::currentPlanet, ML::APP_STATE_NEPTUNE);
    int shooter = 0;
    for (const campaign_test::Visit& v : run.visits) {
        SCOPED_TRACE(v.state + " after " + v.afterLevel);
        if (v.state == ML::APP_STATE_SHOOTER) {
            ++shooter;
            EXPECT_EQ(v.afterLevel, "Neptune Level 3");
        } else {
            ASSERT_EQ(v.state, ML::APP_STATE_SHOP);
            EXPECT_TRUE(v.afterLevel == "Neptune Level 1" || v.afterLevel == "Neptune Level 4");
        }
    }
    EXPECT_EQ(shooter, 1) << "the shooter stands behind level 3";
    for (const auto& [level, ready] : run.shopSkipped)
        EXPECT_FALSE(ready) << level << " passed the shop by while the run could buy something";

    // The lap's end (the fortress battle's completion): the chest and the artifact the first
    // time, Earth's first level with one more repeat both times.
    for (int lap = 0; lap < 2; ++lap) {
        SCOPED_TRACE(lap);
        ML::currentLevel = NSC::STAGE_5;
        ML::currentPlanet = ML::APP_STATE_NEPTUNE;
        ML::fromShop = false;
        const auto chests = SharedObjectModel::get_chests_collection().size();
        const int repeats = ML::repeatCount;
        const int lives = ML::lives;
        NSC::descriptor().end.run();
        EXPECT_EQ(SharedObjectModel::get_chests_collection().size() - chests, lap == 0 ? 1u : 0u);
        EXPECT_TRUE(SharedObjectModel::is_chest_awarded_from_complete_neptune());
        EXPECT_TRUE(SharedObjectModel::isArtifact_3_reveal());
        if (lap == 0) {
            ASSERT_EQ(Game::state, ML::APP_STATE_REVEAL);
            EXPECT_EQ(ML::artifactToReveal, Reveal::ARTIFACT_MOTHER_HEAD);
            ASSERT_TRUE(p.until([] { return Game::state == ML::APP_STATE_EARTH; }, 60 * 10))
                << "the reveal goes on to Earth, in " << Game::state;
        }
        ASSERT_EQ(Game::state, ML::APP_STATE_EARTH);
        EXPECT_EQ(ML::repeatCount, repeats + 1) << "the next lap";
        EXPECT_EQ(ML::lives, lives) << "the lap keeps the lives";
        EXPECT_TRUE(p.until([] { return Game::STAGE != nullptr; }, 600))
            << "Earth made no level for " << ML::currentLevel;
        if (!Game::STAGE)
            break;
        EXPECT_EQ(ML::currentLevel, "EARTH_STAGE_1") << "Earth's first level";
        EXPECT_EQ(Game::STAGE->LEVEL_ID, "Earth Level 1");
        Game::setState(ML::APP_STATE_NEPTUNE); // back for the second lap's end
        p.frames(2);
    }
    MainSession::stop();
}
