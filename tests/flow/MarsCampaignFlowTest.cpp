// The whole program in-process, headless: from the main menu through the space map into Mars,
// the six Mars levels played in order by the test pilot in simulated time, through the real
// galaxy shop behind levels 2 and 5 when the crystals allow it and the memory game behind level
// 4, the Mars chest awarded once and Jupiter revealed.
#include "flow/CampaignPlayer.h"
#include "support/playfield/Autopilot.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/MainSession.h"
#include "game/view/SpaceMap.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/mars/MarsStagesController.h"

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

#include <unistd.h>

namespace fs = std::filesystem;
using ML = ModelLocator;
using campaign_test::Player;

namespace {

struct Visit {
    std::string state;
    std::string afterLevel;
    std::string bought;
    int boards = 0; ///< memory boards won
};

struct MarsRun {
    std::vector<std::string> levels;
    std::vector<Visit> visits;
    std::vector<std::pair<std::string, bool>> shopSkipped; ///< a shop level left straight on, ready?
    int frames = 0;
};

/// Plays from the current state until Jupiter (or the budget).
MarsRun playToJupiter(engine::Engine& engine, playfield::Autopilot& pilot, int budget) {
    Player p(engine);
    MarsRun run;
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
                if ((before == "Mars Level 2" || before == "Mars Level 5") && !viaShop)
                    run.shopSkipped.emplace_back(before, ML::isShopReady());
            }
            run.levels.push_back(AStage::LEVEL_ID);
        }
        const std::string state = Game::state;
        if (state == ML::APP_STATE_JUPITER || state == ML::APP_STATE_GAME_OVER)
            break;
        const std::string after = run.levels.empty() ? "" : run.levels.back();
        if (state == ML::APP_STATE_SHOP) {
            run.visits.push_back({state, after, campaign_test::visitShop(p), 0});
        } else if (state == ML::APP_STATE_MEMORY) {
            run.visits.push_back({state, after, "", campaign_test::playMemory(p)});
        } else if (state == ML::APP_STATE_SHOOTER || state == ML::APP_STATE_ASTEROIDS) {
            ADD_FAILURE() << "Mars leads to the memory game, not to " << state;
            break;
        }
    }
    return run;
}

} // namespace

TEST(MarsCampaignFlow, PlaysMarsOneToSixThroughShopAndMemoryRevealsJupiterAndAwardsTheChestOnce) {
    const fs::path save = fs::temp_directory_path() / ("ostrevane-mars-flow-" + std::to_string(::getpid()));
    fs::remove_all(save);
    fs::create_directories(save);
    // A player past Earth: Mars revealed, the space map opening on it.
    SharedObjectModel::open(save);
    SharedObjectModel::setIntroPlayed(true);
    SharedObjectModel::set_Mars_reveal();
    SharedObjectModel::setCurrentPlanet(ML::APP_STATE_MARS);
    SharedObjectModel::close();
    engine::AssetManager::setDefaultMissingNames(engine::AssetManager::MissingNames::Placeholder);
    engine::Engine engine(std::make_shared<engine::NullRenderBackend>(540, 960),
                          std::make_shared<engine::NullAudioBackend>(false));
    MainSession::Options options;
    options.installDir = OSTREVANE_INSTALL_DIR;
    options.saveDir = save;
    options.seed = 3;
    options.noAds = true;
    platform::Settings::setCurrent(
        platform::Settings::load(fs::path(OSTREVANE_INSTALL_DIR) / "settings.json"));
    engine.setRoot(MainSession::start(engine, options));
    engine.start();
    Player p(engine);
    ASSERT_TRUE(p.until([] { return Game::state == ML::APP_STATE_MAIN_MENU; }, 600));
    p.frames(30);
    ASSERT_FALSE(SharedObjectModel::is_Jupiter_reveal());
    ASSERT_FALSE(SharedObjectModel::is_chest_awarded_from_complete_mars());
    const auto chestsAtStart = SharedObjectModel::get_chests_collection().size();

    // Main menu -> play -> the space map on Mars -> a tap launches it.
    engine::DisplayObject* play = p.node("buttonPlay2");
    ASSERT_TRUE(play);
    p.tapOn(*play);
    ASSERT_EQ(Game::state, ML::APP_STATE_SPACEMAP);
    auto* map = p.kind<SpaceMap>();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->shownIndex(), SpaceMap::indexOf(ML::APP_STATE_MARS));
    p.frames(30);
    p.tap(270, 400);
    ASSERT_TRUE(p.until([] { return Game::state != ML::APP_STATE_SPACEMAP; }, 30))
        << "the tap launched nothing";
    if (Game::state == ML::APP_STATE_CONTROL_HINT &&
        p.until([&] { return p.node("gotit-button") != nullptr; }, 120))
        p.tapOn(*p.node("gotit-button"));
    ASSERT_TRUE(p.until([] { return Game::state == ML::APP_STATE_MARS; }, 600)) << "still in " << Game::state;
    p.frames(2);
    if (!std::dynamic_pointer_cast<MarsStagesController>(Game::STAGES_CONTROLLER)) {
        MainSession::stop();
        fs::remove_all(save);
        GTEST_SKIP() << "the game states do not build Mars's stage controller yet";
    }
    EXPECT_EQ(ML::lives, 3) << "an entry from the space map sets the lives";

    playfield::Autopilot pilot;
    const MarsRun run = playToJupiter(engine, pilot, 60 * 60 * 30);
    for (const Visit& v : run.visits)
        std::printf("[ after %s ] %s%s%s\n", v.afterLevel.c_str(), v.state.c_str(),
                    v.bought.empty() ? "" : (" bought " + v.bought).c_str(),
                    v.state == ML::APP_STATE_MEMORY ? (" boards " + std::to_string(v.boards)).c_str() : "");
    std::printf("[ Mars 1-6 ] %d frames (%.0f s of play), score %d\n", run.frames, run.frames / 60.0,
                ML::score);

    const std::vector<std::string> expected = {"Mars Level 1", "Mars Level 2", "Mars Level 3",
                                               "Mars Level 4", "Mars Level 5", "Mars Level 6"};
    EXPECT_EQ(run.levels, expected);
    ASSERT_EQ(Game::state, ML::APP_STATE_JUPITER) << "after " << run.frames << " frames";
    EXPECT_TRUE(SharedObjectModel::is_Jupiter_reveal());
    EXPECT_TRUE(SharedObjectModel::is_chest_awarded_from_complete_mars());
    EXPECT_GE(SharedObjectModel::get_chests_collection().size(), chestsAtStart + 1);

    int memories = 0;
    for (std::size_t i = 0; i < run.visits.size(); ++i) {
        const Visit& v = run.visits[i];
        SCOPED_TRACE(v.state + " after " + v.afterLevel);
        if (v.state == ML::APP_STATE_MEMORY) {
            ++memories;
            EXPECT_EQ(v.afterLevel, "Mars Level 4");
            EXPECT_EQ(v.boards, 3) << "the pilot of the memory game wins its three boards";
        } else {
            ASSERT_EQ(v.state, ML::APP_STATE_SHOP);
            EXPECT_TRUE(v.afterLevel == "Mars Level 2" || v.afterLevel == "Mars Level 4" ||
                        v.afterLevel == "Mars Level 5");
        }
    }
    EXPECT_EQ(memories, 1) << "the memory game stands behind level 4";
    for (const auto& [level, ready] : run.shopSkipped)
        EXPECT_FALSE(ready) << level << " passed the shop by while the run could buy something";

    // Mars again from its last level: Jupiter is revealed again, no second Mars chest.
    const auto chestsBefore = SharedObjectModel::get_chests_collection().size();
    const int rampagesBefore = ML::rampageCount;
    ML::currentLevel = MarsStagesController::STAGE_6;
    ML::fromShop = true;
    Game::setState(ML::APP_STATE_MARS);
    const MarsRun again = playToJupiter(engine, pilot, 60 * 60 * 5);
    ASSERT_EQ(Game::state, ML::APP_STATE_JUPITER);
    EXPECT_EQ(again.levels, std::vector<std::string>{"Mars Level 6"});
    const bool thirdRampage = rampagesBefore < 3 && ML::rampageCount >= 3;
    EXPECT_EQ(SharedObjectModel::get_chests_collection().size(), chestsBefore + (thirdRampage ? 1u : 0u));

    MainSession::stop();
    fs::remove_all(save);
}
