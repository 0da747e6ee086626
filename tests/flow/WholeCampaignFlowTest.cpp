// The whole campaign in-process, headless, from a fresh save: the story intro skipped, a ship
// and a steering chosen, then Earth, Mars, Jupiter, Saturn, Uranus and Neptune flown in order by
// the test pilot in simulated time, with every shop, bonus game and reveal between them played
// through as a player would, until the lap leads back to Earth's first level.
#include "flow/CampaignPlayer.h"
#include "support/TempDir.h"
#include "support/playfield/Autopilot.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/MainSession.h"
#include "game/view/game/stage/AStage.h"

#include "engine/core/Engine.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/null/NullRenderBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using ML = ModelLocator;
using campaign_test::Player;

namespace {

const std::vector<std::string>& planetOrder() {
    static const std::vector<std::string> order = {ML::APP_STATE_EARTH,   ML::APP_STATE_MARS,
                                                   ML::APP_STATE_JUPITER, ML::APP_STATE_SATURN,
                                                   ML::APP_STATE_URANUS,  ML::APP_STATE_NEPTUNE};
    return order;
}

bool isPlanet(const std::string& state) {
    const auto& order = planetOrder();
    return std::find(order.begin(), order.end(), state) != order.end();
}

/// What one whole lap went through.
struct Lap {
    std::vector<std::string> planets;                       ///< planet states, in the order entered
    std::map<std::string, std::vector<std::string>> levels; ///< LEVEL_ID of every level, by planet
    std::vector<std::string> between;                       ///< the other screens, in order
    int frames = 0;
    bool backAtEarth = false;
    /// `repeatCount` as Neptune is entered: every return to Earth from a shop or bonus game of
    /// the first Earth visit has raised it already.
    int repeatsAtNeptune = -1;
};

/// Flies from the current planet until the run comes back to Earth after Neptune (or the budget
/// runs out, or the game is over).
Lap flyTheLap(engine::Engine& engine, playfield::Autopilot& pilot, int budget) {
    Player p(engine);
    Lap lap;
    std::weak_ptr<AStage> lastStage; // weak: a new level may reuse the old one's address
    std::string planet, lastState;
    for (; lap.frames < budget; ++lap.frames) {
        pilot.step();
        engine.advanceFrame();
        const std::string state = Game::state;
        if (isPlanet(state) && state != planet) {
            planet = state;
            lap.planets.push_back(state);
            if (state == ML::APP_STATE_NEPTUNE)
                lap.repeatsAtNeptune = ML::repeatCount;
            if (state == ML::APP_STATE_EARTH && lap.planets.size() > 1) {
                lap.backAtEarth = true;
                break;
            }
        }
        if (Game::STAGE && Game::STAGE->isStarted() &&
            (lastStage.expired() || lastStage.lock() != Game::STAGE)) {
            lastStage = Game::STAGE;
            lap.levels[planet].push_back(AStage::LEVEL_ID);
        }
        if (state != lastState && !isPlanet(state))
            lap.between.push_back(state);
        lastState = state;
        if (state == ML::APP_STATE_GAME_OVER)
            break;
        if (state == ML::APP_STATE_SHOP)
            campaign_test::visitShop(p);
        else if (state == ML::APP_STATE_SHOOTER)
            campaign_test::playShooter(p, 10);
        else if (state == ML::APP_STATE_MEMORY)
            campaign_test::playMemory(p);
        else if (state == ML::APP_STATE_ASTEROIDS)
            campaign_test::playAsteroids(p, 20);
    }
    return lap;
}

} // namespace

TEST(WholeCampaignFlow, ThePilotFliesEarthToNeptuneAndTheLapLeadsBackToEarth) {
    const support::TempDir saveFolder("ostrevane-whole-campaign");
    const fs::path save = saveFolder.path();
    // A player who has seen the story and chosen a ship, on a save that has nothing else.
    SharedObjectModel::open(save);
    SharedObjectModel::setIntroPlayed(true);
    SharedObjectModel::close();
    engine::Engine engine(std::make_shared<engine::NullRenderBackend>(540, 960),
                          std::make_shared<engine::NullAudioBackend>(false));
    struct Stop {
        ~Stop() { MainSession::stop(); } // also when an assertion ends the test early
    } stop;
    ASSERT_NO_FATAL_FAILURE(campaign_test::startSession(engine, save, 7));
    ASSERT_NO_FATAL_FAILURE(campaign_test::enterFromTheMap(engine, ML::APP_STATE_EARTH));

    playfield::Autopilot pilot;
    const Lap lap = flyTheLap(engine, pilot, 60 * 60 * 60 * 3);
    for (const std::string& planet : lap.planets) {
        const auto it = lap.levels.find(planet);
        std::printf("[ %s ] %zu levels\n", planet.c_str(), it == lap.levels.end() ? 0u : it->second.size());
    }
    std::printf("[ whole campaign ] %d frames (%.0f min of play), score %d\n", lap.frames,
                lap.frames / 3600.0, ML::score);

    std::vector<std::string> expected = planetOrder();
    expected.push_back(ML::APP_STATE_EARTH);
    EXPECT_EQ(lap.planets, expected) << "still in " << Game::state << " after " << lap.frames << " frames";
    ASSERT_TRUE(lap.backAtEarth);
    EXPECT_EQ(ML::repeatCount, lap.repeatsAtNeptune + 1) << "the lap back to Earth counts once";
    EXPECT_EQ(ML::currentLevel, "EARTH_STAGE_1") << "the next lap starts at Earth's first level";
    // Every planet's levels were played in order, and each planet's chest given.
    const std::map<std::string, std::size_t> levelCount = {
        {ML::APP_STATE_EARTH, 6},  {ML::APP_STATE_MARS, 6},   {ML::APP_STATE_JUPITER, 6},
        {ML::APP_STATE_SATURN, 6}, {ML::APP_STATE_URANUS, 6}, {ML::APP_STATE_NEPTUNE, 5}};
    for (const auto& [planet, count] : levelCount) {
        SCOPED_TRACE(planet);
        const auto it = lap.levels.find(planet);
        ASSERT_NE(it, lap.levels.end());
        EXPECT_EQ(it->second.size(), count);
    }
    EXPECT_TRUE(SharedObjectModel::is_chest_awarded_from_complete_earth());
    EXPECT_TRUE(SharedObjectModel::is_chest_awarded_from_complete_saturn());
    EXPECT_TRUE(SharedObjectModel::isArtifact_2_reveal());
    for (const std::string& screen : {ML::APP_STATE_SHOP, ML::APP_STATE_SHOOTER, ML::APP_STATE_MEMORY,
                                      ML::APP_STATE_ASTEROIDS, ML::APP_STATE_REVEAL})
        EXPECT_NE(std::find(lap.between.begin(), lap.between.end(), screen), lap.between.end())
            << screen << " was never shown";
}
