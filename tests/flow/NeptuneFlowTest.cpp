// The whole program in-process, headless: from the main menu through the space map into
// Neptune, levels 1 to 5 played in order by the test pilot in simulated time, through the real
// galaxy shop behind levels 1 and 4 when the crystals allow it and the shooter behind level 3,
// each planet return starting the level recorded; the fortress broken by aimed shots (the pilot
// does not aim at it), its fall giving the Neptune chest once and the third artifact the first
// time only, and each lap's end going on at Earth's first level with one more repeat.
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
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/enemy/neptune/Spacefortress.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/neptune/Level5.h"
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

/// One player bullet standing still with its lower end in the middle of `target`, then a frame
/// (the player's aimed shot).
void shootAt(engine::Engine& engine, const PoolObject& target) {
    auto stage = PlayFieldLinks::stage();
    const engine::Point at = target.localToGlobal({target.objectWidth / 4.f, target.objectHeight / 2.f});
    stage->bulletSpawner->spawnBullet(ML::SHIP_BULLET, at);
    auto bullet = stage->bulletSpawner->collection.back();
    bullet->cancelOwnTweens();
    bullet->setX(at.x);
    bullet->setY(at.y - bullet->height() + static_cast<float>(ML::scaleValue(5)));
    engine.advanceFrame();
}

/// The fortress battle, 4 s in: two shots on a band segment open the fortress, one on the body
/// brings it down (the pilot does not aim at the fortress).
void breakTheFortress(engine::Engine& engine, neptune::Level5& level) {
    auto segment = std::dynamic_pointer_cast<PoolObject>(level.bandCopy(1)->getChildByName("10"));
    ASSERT_TRUE(segment);
    shootAt(engine, *segment);
    shootAt(engine, *segment);
    ASSERT_TRUE(level.checkFortressVulnerability());
    shootAt(engine, *level.body());
    EXPECT_TRUE(level.fortressDown());
}

/// Plays from the current state until the run leaves Neptune for the reveal or Earth, a game
/// over or the budget; the pilot flies every level, the shop and the shooter are played through.
campaign_test::PlanetRun playNeptune(engine::Engine& engine, playfield::Autopilot& pilot, int budget) {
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
                if ((before == "Neptune Level 1" || before == "Neptune Level 4") && !viaShop)
                    run.shopSkipped.emplace_back(before, ML::isShopReady());
            }
            run.levels.push_back(AStage::LEVEL_ID);
        }
        if (auto fortress = std::dynamic_pointer_cast<neptune::Level5>(Game::STAGE))
            if (fortress->isStarted() && !fortress->fortressDown() && fortress->seconds >= 4 &&
                fortress->body())
                breakTheFortress(engine, *fortress);
        const std::string state = Game::state;
        const std::string after = run.levels.empty() ? "" : run.levels.back();
        if (state == ML::APP_STATE_GAME_OVER || state == ML::APP_STATE_REVEAL || state == ML::APP_STATE_EARTH)
            break;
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

TEST(NeptuneFlow, PlaysNeptuneOneToFiveThroughShopAndShooterThenTheLapGoesBackToEarth) {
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
    struct Stop {
        ~Stop() { MainSession::stop(); } // also when an assertion ends the test early
    } stop;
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
    const int repeats = ML::repeatCount;
    const auto chestsAtStart = SharedObjectModel::get_chests_collection().size();
    const campaign_test::PlanetRun run = playNeptune(engine, pilot, 60 * 60 * 40);
    for (const campaign_test::Visit& v : run.visits)
        std::printf("[ after %s ] %s%s%s\n", v.afterLevel.c_str(), v.state.c_str(),
                    v.bought.empty() ? "" : (" bought " + v.bought).c_str(),
                    v.state == ML::APP_STATE_SHOOTER ? (" kills " + std::to_string(v.score)).c_str() : "");
    std::printf("[ Neptune 1-5 ] %d frames (%.0f s of play), score %d\n", run.frames, run.frames / 60.0,
                ML::score);

    const std::vector<std::string> expected = {"Neptune Level 1", "Neptune Level 2", "Neptune Level 3",
                                               "Neptune Level 4", "Neptune level 5"};
    EXPECT_EQ(run.levels, expected);
    int shooter = 0;
    for (const campaign_test::Visit& v : run.visits) {
        SCOPED_TRACE(v.state + " after " + v.afterLevel);
        if (v.state == ML::APP_STATE_SHOOTER) {
            ++shooter;
            EXPECT_EQ(v.afterLevel, "Neptune Level 3");
        } else {
            ASSERT_EQ(v.state, ML::APP_STATE_SHOP);
            // The shooter behind level 3 may lead through the shop too.
            EXPECT_TRUE(v.afterLevel == "Neptune Level 1" || v.afterLevel == "Neptune Level 3" ||
                        v.afterLevel == "Neptune Level 4");
        }
    }
    EXPECT_EQ(shooter, 1) << "the shooter stands behind level 3";
    for (const auto& [level, ready] : run.shopSkipped)
        EXPECT_FALSE(ready) << level << " passed the shop by while the run could buy something";

    // The fortress's fall: the chest, the third artifact, then Earth's first level on a new lap.
    ASSERT_EQ(Game::state, ML::APP_STATE_REVEAL) << "after " << run.frames << " frames";
    EXPECT_EQ(ML::artifactToReveal, Reveal::ARTIFACT_MOTHER_HEAD);
    EXPECT_TRUE(SharedObjectModel::is_chest_awarded_from_complete_neptune());
    EXPECT_TRUE(SharedObjectModel::isArtifact_3_reveal());
    EXPECT_GE(SharedObjectModel::get_chests_collection().size(), chestsAtStart + 1);
    auto toEarth = [&](int lives) {
        ASSERT_TRUE(p.until([] { return Game::state == ML::APP_STATE_EARTH; }, 60 * 10))
            << "in " << Game::state;
        EXPECT_EQ(ML::lives, lives) << "the lap keeps the lives";
        ASSERT_TRUE(p.until([] { return Game::STAGE != nullptr; }, 600))
            << "Earth made no level for " << ML::currentLevel;
        EXPECT_EQ(AStage::LEVEL_ID, "Earth Level 1") << "the next lap starts at Earth's first level";
    };
    toEarth(ML::lives);
    EXPECT_EQ(ML::repeatCount, repeats + 1) << "one more repeat";

    // The fortress battle again: no second chest of the lap's end, no second reveal: Earth.
    PlayFieldLinks::calls().lastState.clear();
    ML::currentLevel = "STAGE_5";
    ML::currentPlanet = ML::APP_STATE_NEPTUNE;
    ML::fromShop = true;
    Game::setState(ML::APP_STATE_NEPTUNE);
    const int repeatsAgain = ML::repeatCount;
    const campaign_test::PlanetRun again = playNeptune(engine, pilot, 60 * 60 * 10);
    EXPECT_EQ(again.levels, std::vector<std::string>{"Neptune level 5"});
    std::printf("[ Neptune 5 again ] %d frames (%.0f s of play)\n", again.frames, again.frames / 60.0);
    ASSERT_EQ(Game::state, ML::APP_STATE_EARTH) << "the artifact is shown once";
    EXPECT_TRUE(ML::artifactToReveal.empty() || ML::artifactToReveal == Reveal::ARTIFACT_MOTHER_HEAD);
    toEarth(ML::lives);
    EXPECT_EQ(ML::repeatCount, repeatsAgain + 1);
}
