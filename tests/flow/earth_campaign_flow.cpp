// The whole program in-process, headless: from the main menu into Earth, the six Earth levels
// played in order by the test pilot in simulated time (the shop and the bonus game passed by
// their planet return where they stand between levels), Mars revealed and Earth's chest awarded.
#include "earth_autopilot.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/MainSession.h"
#include "game/view/game/stage/AStage.h"

#include "engine/assets/AssetManager.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/debug/Screenshot.h"
#include "engine/render/NullRenderBackend.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using ML = ModelLocator;

namespace {

struct PlayRecord {
    std::vector<std::string> levels;   ///< LEVEL_ID of every level started, in order
    std::vector<std::string> passed;   ///< states left at once by a planet return
    int frames = 0;
};

/// Plays from the current state until Mars (or the frame budget); the pilot flies every level.
PlayRecord playToMars(engine::Engine& engine, earth_test::Autopilot& pilot, int budget) {
    PlayRecord run;
    std::weak_ptr<AStage> lastStage;  // weak: a new level may reuse the old one's address
    for (; run.frames < budget; ++run.frames) {
        pilot.step();
        engine.advanceFrame();
        if (Game::STAGE && Game::STAGE->isStarted() && (lastStage.expired() || lastStage.lock() != Game::STAGE)) {
            lastStage = Game::STAGE;
            run.levels.push_back(AStage::LEVEL_ID);
        }
        const std::string state = Game::state;
        if (state == ML::APP_STATE_MARS || state == ML::APP_STATE_GAME_OVER)
            break;
        if (state == ML::APP_STATE_SHOP || state == ML::APP_STATE_SHOOTER || state == ML::APP_STATE_MEMORY ||
            state == ML::APP_STATE_ASTEROIDS) {
            // Left the way they leave: a planet return to the level recorded as current.
            run.passed.push_back(state);
            ML::fromShop = true;
            Game::setState(ML::currentPlanet);
        }
    }
    return run;
}

} // namespace

TEST(EarthCampaignFlow, PlaysEarthOneToSixRevealsMarsAndAwardsTheChestOnce) {
    const fs::path save = fs::temp_directory_path() / ("ostrevane-earth-flow-" + std::to_string(::getpid()));
    fs::remove_all(save);
    fs::create_directories(save);
    engine::AssetManager::setDefaultMissingNames(engine::AssetManager::MissingNames::Placeholder);
    engine::Engine engine(std::make_shared<engine::NullRenderBackend>(540, 960),
                          std::make_shared<engine::NullAudioBackend>(false));
    MainSession::Options options;
    options.installDir = OSTREVANE_INSTALL_DIR;
    options.saveDir = save;
    options.seed = 11;
    // Parts of the shell read the settings through the process-wide slot the program fills.
    platform::Settings::setCurrent(platform::Settings::load(fs::path(OSTREVANE_INSTALL_DIR) / "settings.json"));
    engine.setRoot(MainSession::start(engine, options));
    engine.start();
    for (int i = 0; i < 600 && Game::state != ML::APP_STATE_MAIN_MENU; ++i)
        engine.advanceFrame();
    ASSERT_EQ(Game::state, ML::APP_STATE_MAIN_MENU);
    ASSERT_FALSE(SharedObjectModel::is_Mars_reveal());

    // The space map's launch: the saved ship's starting gear, then the planet.
    ML::fromSpaceMap = true;
    Game::setState(ML::APP_STATE_EARTH);
    earth_test::Autopilot pilot;
    const PlayRecord run = playToMars(engine, pilot, 60 * 60 * 25);

    const std::vector<std::string> expected = {"Earth Level 1", "Earth Level 2", "Earth Level 3",
                                               "Earth Level 4", "Earth Level 5", "Earth Level 6"};
    EXPECT_EQ(run.levels, expected);
    ASSERT_EQ(Game::state, ML::APP_STATE_MARS) << "after " << run.frames << " frames";
    EXPECT_TRUE(SharedObjectModel::is_Mars_reveal());
    EXPECT_TRUE(SharedObjectModel::is_chest_awarded_from_complete_earth());
    EXPECT_GE(SharedObjectModel::get_chests_collection().size(), 1u);
    // The bonus game always stands after level 4.
    EXPECT_NE(std::find(run.passed.begin(), run.passed.end(), ML::APP_STATE_SHOOTER), run.passed.end());
    EXPECT_GE(ML::repeatCount, 1) << "every planet return to Earth counts";
    for (const auto& s : run.passed)
        std::printf("[ passed by a planet return ] %s\n", s.c_str());
    std::printf("[ Earth 1-6 ] %d frames (%.0f s of play), score %d\n", run.frames, run.frames / 60.0, ML::score);

    // Earth again from its last level: Mars is revealed again, no second Earth chest.
    const auto chestsBefore = SharedObjectModel::get_chests_collection().size();
    const int rampagesBefore = ML::rampageCount;
    ML::currentLevel = "EARTH_STAGE_6";
    ML::fromShop = true;
    Game::setState(ML::APP_STATE_EARTH);
    const PlayRecord again = playToMars(engine, pilot, 60 * 60 * 2);
    ASSERT_EQ(Game::state, ML::APP_STATE_MARS);
    EXPECT_EQ(again.levels, std::vector<std::string>{"Earth Level 6"});
    const bool thirdRampage = rampagesBefore < 3 && ML::rampageCount >= 3;
    EXPECT_EQ(SharedObjectModel::get_chests_collection().size(), chestsBefore + (thirdRampage ? 1u : 0u));

    MainSession::stop();
    fs::remove_all(save);
}
