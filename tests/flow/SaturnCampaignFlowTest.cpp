// The whole program in-process, headless: from the main menu through the space map into
// Saturn, the six Saturn levels played in order by the test pilot in simulated time, through
// the real galaxy shop behind levels 2 and 5 when the crystals allow it and the memory game
// behind level 4, the boss beaten, the Saturn chest awarded once, Uranus revealed and Algol's
// arm shown the first time only.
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
#include "game/view/game/stage/saturn/SaturnStagesController.h"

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
using campaign_test::Player;

namespace {

/// Saturn's campaign: its end reveals the second artifact (the first time) and then Uranus; the
/// memory game stands behind level 4.
const campaign_test::Campaign kSaturn{"Saturn",
                                      ML::APP_STATE_URANUS,
                                      ML::APP_STATE_MEMORY,
                                      [](Player& p) { return campaign_test::playMemory(p); },
                                      ML::APP_STATE_REVEAL,
                                      true};

/// Plays from the current state until the run leaves Saturn (or the budget).
campaign_test::PlanetRun playSaturn(engine::Engine& engine, playfield::Autopilot& pilot, int budget) {
    return campaign_test::playToPlanetEnd(engine, pilot, budget, kSaturn);
}

} // namespace

TEST(SaturnCampaignFlow, PlaysSaturnOneToSixThroughShopAndMemoryAwardsTheChestRevealsUranusAndTheArmOnce) {
    const support::TempDir saveFolder("ostrevane-saturn-flow");
    const fs::path save = saveFolder.path();
    // A player past Jupiter: Saturn revealed, the space map opening on it.
    SharedObjectModel::open(save);
    SharedObjectModel::setIntroPlayed(true);
    SharedObjectModel::set_Mars_reveal();
    SharedObjectModel::set_Jupiter_reveal();
    SharedObjectModel::set_Saturn_reveal();
    SharedObjectModel::setArtifact_1_reveal(true);
    SharedObjectModel::setCurrentPlanet(ML::APP_STATE_SATURN);
    SharedObjectModel::close();
    engine::Engine engine(std::make_shared<engine::NullRenderBackend>(540, 960),
                          std::make_shared<engine::NullAudioBackend>(false));
    ASSERT_NO_FATAL_FAILURE(campaign_test::startSession(engine, save, 3));
    Player p(engine);
    ASSERT_FALSE(SharedObjectModel::is_Uranus_reveal());
    ASSERT_FALSE(SharedObjectModel::is_chest_awarded_from_complete_saturn());
    ASSERT_FALSE(SharedObjectModel::isArtifact_2_reveal());
    const auto chestsAtStart = SharedObjectModel::get_chests_collection().size();

    // Main menu -> play -> the space map on Saturn -> a tap launches it.
    ASSERT_NO_FATAL_FAILURE(campaign_test::enterFromTheMap(engine, ML::APP_STATE_SATURN));
    p.frames(2);
    ASSERT_TRUE(std::dynamic_pointer_cast<SaturnStagesController>(Game::STAGES_CONTROLLER));
    EXPECT_EQ(ML::lives, 3) << "an entry from the space map sets the lives";

    playfield::Autopilot pilot;
    const campaign_test::PlanetRun run = playSaturn(engine, pilot, 60 * 60 * 30);
    for (const campaign_test::Visit& v : run.visits)
        std::printf("[ after %s ] %s%s%s\n", v.afterLevel.c_str(), v.state.c_str(),
                    v.bought.empty() ? "" : (" bought " + v.bought).c_str(),
                    v.state == ML::APP_STATE_MEMORY ? (" points " + std::to_string(v.score)).c_str() : "");
    std::printf("[ Saturn 1-6 ] %d frames (%.0f s of play), score %d\n", run.frames, run.frames / 60.0,
                ML::score);

    const std::vector<std::string> expected = {"Saturn Level 1", "Saturn Level 2", "Saturn Level 3",
                                               "Saturn Level 4", "Saturn Level 5", "Saturn Level 6"};
    EXPECT_EQ(run.levels, expected);
    ASSERT_EQ(Game::state, ML::APP_STATE_REVEAL) << "after " << run.frames << " frames";
    EXPECT_EQ(ML::artifactToReveal, Reveal::ARTIFACT_ALGOL_ARM);
    EXPECT_EQ(ML::currentLevel, "STAGE_1");
    EXPECT_EQ(ML::currentPlanet, ML::APP_STATE_URANUS);
    EXPECT_TRUE(SharedObjectModel::is_Uranus_reveal());
    EXPECT_TRUE(SharedObjectModel::isArtifact_2_reveal());
    EXPECT_TRUE(SharedObjectModel::is_chest_awarded_from_complete_saturn());
    EXPECT_GE(SharedObjectModel::get_chests_collection().size(), chestsAtStart + 1);

    int memory = 0;
    for (const campaign_test::Visit& v : run.visits) {
        SCOPED_TRACE(v.state + " after " + v.afterLevel);
        if (v.state == ML::APP_STATE_MEMORY) {
            ++memory;
            EXPECT_EQ(v.afterLevel, "Saturn Level 4");
        } else {
            ASSERT_EQ(v.state, ML::APP_STATE_SHOP);
            EXPECT_TRUE(v.afterLevel == "Saturn Level 2" || v.afterLevel == "Saturn Level 4" ||
                        v.afterLevel == "Saturn Level 5");
        }
    }
    EXPECT_EQ(memory, 1) << "the memory game stands behind level 4";
    for (const auto& [level, ready] : run.shopSkipped)
        EXPECT_FALSE(ready) << level << " passed the shop by while the run could buy something";

    // The boss level again: no second chest (but the rampage's own), no second reveal: Uranus.
    const auto chestsBefore = SharedObjectModel::get_chests_collection().size();
    const int rampagesBefore = ML::rampageCount;
    const int killsBefore = ML::killedEnemiesCount;
    PlayFieldLinks::calls().lastState.clear();
    ML::currentLevel = "STAGE_6";
    ML::fromShop = true;
    Game::setState(ML::APP_STATE_SATURN);
    const campaign_test::PlanetRun again = playSaturn(engine, pilot, 60 * 60 * 30);
    EXPECT_EQ(again.levels, std::vector<std::string>{"Saturn Level 6"});
    std::printf("[ Saturn 6 again ] %d frames (%.0f s of play)\n", again.frames, again.frames / 60.0);
    EXPECT_EQ(PlayFieldLinks::calls().lastState, ML::APP_STATE_URANUS) << "the arm is shown once";
    EXPECT_TRUE(SharedObjectModel::is_Uranus_reveal());
    const int rampages = ML::rampageCount - rampagesBefore;
    const bool thirdRampage = rampagesBefore < 3 && ML::rampageCount >= 3;
    // Every rampage of the boss level awards a chest of its own, and Saturn's boss level one more
    // while the super-weapon card is not installed; every hundredth kill of the run gives one.
    const unsigned perRampage = SharedObjectModel::is_super_weapon_after_update() ? 1u : 2u;
    const auto killChests = static_cast<unsigned>(ML::killedEnemiesCount / 100 - killsBefore / 100);
    EXPECT_EQ(SharedObjectModel::get_chests_collection().size(),
              chestsBefore + perRampage * static_cast<unsigned>(rampages) + (thirdRampage ? 1u : 0u) +
                  killChests)
        << "no second completion chest";

    MainSession::stop();
}
