// The whole campaign in-process, headless, from a fresh save: the story intro skipped, a ship
// and a steering chosen, then Earth, Mars, Jupiter, Saturn, Uranus and Neptune flown in order by
// the test pilot in simulated time, with every shop, bonus game and reveal between them played
// through as a player would, until the lap leads back to Earth's first level. It flies a few
// seeds, and one more named by OSTREVANE_CAMPAIGN_SEED for a longer search; a level that does
// not end within a bound fails the seed with what the level waits for.
#include "flow/CampaignPlayer.h"
#include "support/TempDir.h"
#include "support/playfield/Autopilot.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/MainSession.h"
#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/enemy/neptune/SpacefortressMagneticField.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/CoinsSpawner.h"
#include "game/view/game/stage/CrystalSpawner.h"
#include "game/view/game/stage/neptune/Level5.h"

#include "engine/core/Engine.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/null/NullRenderBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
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

/// One level may take this long before the seed fails; the slowest seen under this pilot,
/// Jupiter's boss, took under twelve minutes.
constexpr int kLevelBound = 60 * 60 * 20; // frames: twenty minutes of play

/// The seeds every run flies (on 2 and 7 the lap once never left Neptune), then the one that
/// OSTREVANE_CAMPAIGN_SEED names, for a longer search one seed at a time (the test program run
/// itself: ctest lists the tests it found at build time).
std::vector<std::uint64_t> seeds() {
    std::vector<std::uint64_t> list = {5, 2, 7};
    if (const char* extra = std::getenv("OSTREVANE_CAMPAIGN_SEED"); extra && *extra) {
        const std::uint64_t seed = std::strtoull(extra, nullptr, 10);
        if (std::find(list.begin(), list.end(), seed) == list.end())
            list.push_back(seed);
    }
    return list;
}

/// What a level still waits for: the fortress's fall, or the kills it counts (with the members
/// left and those still marked hit), and the pickups its completion waits on.
std::string waitsFor(AStage& stage) {
    std::ostringstream out;
    if (auto* fortress = dynamic_cast<neptune::Level5*>(&stage)) {
        int segments = 0, twoHits = 0;
        for (const auto& part : stage.enemiesCollection_squadron_1)
            if (dynamic_cast<const SpacefortressMagneticField*>(part.get())) {
                ++segments;
                twoHits += part->hitCount >= 2 ? 1 : 0;
            }
        out << "the fortress's fall (" << segments << " field segments left, " << twoHits
            << " of them hit twice; the body " << (fortress->checkFortressVulnerability() ? "open" : "closed")
            << "; " << stage.enemiesCollection_squadron_2.size() << " escorts)";
    } else {
        const int kills = stage.killedEnemiesCount_squadron_1 + stage.killedEnemiesCount_squadron_2 +
                          stage.killedEnemiesCount_squadron_3;
        int members = 0, marked = 0;
        for (int s = 1; s <= 3; ++s)
            for (const auto& e : stage.squadronList(s)) {
                ++members;
                marked += e->isCollision ? 1 : 0;
            }
        out << "kills: " << kills << " of " << stage.enemiesNumber << " (" << members << " members left, "
            << marked << " of them marked hit)";
        // Where the last few stand, so that a stall says which rule keeps them out of reach.
        if (members <= 3)
            for (int s = 1; s <= 3; ++s)
                for (const auto& e : stage.squadronList(s)) {
                    const engine::Point at = e->localToGlobal({0.f, 0.f});
                    out << "; squadron " << s << " member at (" << at.x << ", " << at.y << "), size "
                        << e->width() << "x" << e->height() << (e->visible() ? "" : ", hidden")
                        << (e->parent() ? "" : ", off the stage") << (e->inSquadron ? ", in formation" : "");
                }
    }
    const std::size_t pickups = (stage.crystalSpawner ? stage.crystalSpawner->collection.size() : 0u) +
                                (stage.coinsSpawner ? stage.coinsSpawner->collection.size() : 0u);
    if (pickups > 0)
        out << ", " << pickups << " pickups in play";
    out << ", at second " << stage.seconds;
    return out.str();
}

/// What one whole lap went through.
struct Lap {
    std::vector<std::string> planets;                       ///< planet states, in the order entered
    std::map<std::string, std::vector<std::string>> levels; ///< LEVEL_ID of every level, by planet
    std::vector<std::string> between;                       ///< the other screens, in order
    int frames = 0;
    int longestLevel = 0; ///< frames
    std::string longestLevelId;
    bool backAtEarth = false;
    /// `repeatCount` as Neptune is entered: every return to Earth from a shop or bonus game of
    /// the first Earth visit has raised it already.
    int repeatsAtNeptune = -1;
    std::string stuck; ///< the level that did not end within the bound, and what it waited for
};

/// Flies from the current planet until the run comes back to Earth after Neptune (or the budget
/// runs out, or the game is over, or a level does not end within `kLevelBound`).
Lap flyTheLap(engine::Engine& engine, playfield::Autopilot& pilot, int budget) {
    Player p(engine);
    Lap lap;
    std::weak_ptr<AStage> lastStage; // weak: a new level may reuse the old one's address
    std::string planet, lastState;
    int levelSince = 0;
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
            levelSince = lap.frames;
        }
        if (auto stage = lastStage.lock(); stage && stage == Game::STAGE) {
            if (lap.frames - levelSince > lap.longestLevel) {
                lap.longestLevel = lap.frames - levelSince;
                lap.longestLevelId = AStage::LEVEL_ID;
            }
            if (lap.frames - levelSince > kLevelBound) {
                lap.stuck = AStage::LEVEL_ID + " did not end within " + std::to_string(kLevelBound / 3600) +
                            " min of play; it waits for " + waitsFor(*stage);
                break;
            }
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

/// One whole lap on `seed`, from a fresh save.
void flyCampaign(std::uint64_t seed) {
    const std::string name = "seed " + std::to_string(seed);
    SCOPED_TRACE(name);
    const support::TempDir saveFolder("ostrevane-whole-campaign");
    const fs::path save = saveFolder.path();
    // A player who has seen the story and chosen a ship, on a save that has nothing else.
    SharedObjectModel::open(save);
    SharedObjectModel::setIntroPlayed(true);
    SharedObjectModel::close();
    engine::Engine engine(std::make_shared<engine::NullRenderBackend>(540, 960),
                          std::make_shared<engine::NullAudioBackend>(false));
    struct Stop {
        ~Stop() { MainSession::stop(); } // also when an assertion ends the seed early
    } stop;
    ASSERT_NO_FATAL_FAILURE(campaign_test::startSession(engine, save, seed));
    ASSERT_NO_FATAL_FAILURE(campaign_test::enterFromTheMap(engine, ML::APP_STATE_EARTH));

    playfield::Autopilot pilot;
    pilot.firstTarget = campaign_test::openFortressBody; // as a player who knows the rule
    const Lap lap = flyTheLap(engine, pilot, 60 * 60 * 60 * 3);
    for (const std::string& planet : lap.planets) {
        const auto it = lap.levels.find(planet);
        std::printf("[ %s: %s ] %zu levels\n", name.c_str(), planet.c_str(),
                    it == lap.levels.end() ? 0u : it->second.size());
    }
    std::printf(
        "[ %s: whole campaign ] %d frames (%.0f min of play; the longest level %s, %.1f min), score %d\n",
        name.c_str(), lap.frames, lap.frames / 3600.0, lap.longestLevelId.c_str(), lap.longestLevel / 3600.0,
        ML::score);
    ASSERT_TRUE(lap.stuck.empty()) << name << ": in " << Game::state << ", " << lap.stuck;

    std::vector<std::string> expected = planetOrder();
    expected.push_back(ML::APP_STATE_EARTH);
    EXPECT_EQ(lap.planets, expected) << name << ": still in " << Game::state << " after " << lap.frames
                                     << " frames";
    ASSERT_TRUE(lap.backAtEarth) << name;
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

} // namespace

// One test a seed, so that the seeds fly side by side.
class WholeCampaignFlow : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(WholeCampaignFlow, ThePilotFliesEarthToNeptuneAndTheLapLeadsBackToEarth) {
    flyCampaign(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeCampaignFlow, ::testing::ValuesIn(seeds()),
                         [](const ::testing::TestParamInfo<std::uint64_t>& info) {
                             return "Seed" + std::to_string(info.param);
                         });
