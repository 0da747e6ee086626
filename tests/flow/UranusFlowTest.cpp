// The whole program in-process, headless: from the main menu through the space map into Uranus,
// the six Uranus levels played in order by the test pilot in simulated time, through the real
// galaxy shop behind levels 2 and 5 when the crystals allow it and the shooter bonus game behind
// level 4, the Uranus chest awarded once, Neptune revealed and entered after every level 6.
#include "flow/CampaignPlayer.h"
#include "support/TempDir.h"
#include "support/playfield/Autopilot.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/MainSession.h"
#include "game/view/SpaceMap.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/uranus/UranusStagesController.h"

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

/// Uranus's campaign: the shooter stands behind level 4; its end leads to Neptune, which counts
/// once the run asks for it (Neptune's own levels are another's).
const campaign_test::Campaign kUranus{"Uranus",
                                      ML::APP_STATE_NEPTUNE,
                                      ML::APP_STATE_SHOOTER,
                                      [](Player& p) { return campaign_test::playShooter(p, 4); },
                                      "",
                                      true};

campaign_test::PlanetRun playUranus(engine::Engine& engine, playfield::Autopilot& pilot, int budget) {
    return campaign_test::playToPlanetEnd(engine, pilot, budget, kUranus);
}

} // namespace

TEST(UranusCampaignFlow, PlaysUranusOneToSixThroughShopAndShooterAwardsTheChestOnceAndRevealsNeptune) {
    const support::TempDir saveFolder("ostrevane-uranus-flow");
    const fs::path save = saveFolder.path();
    // A player past Saturn: Uranus revealed, the space map opening on it.
    SharedObjectModel::open(save);
    SharedObjectModel::setIntroPlayed(true);
    SharedObjectModel::set_Mars_reveal();
    SharedObjectModel::set_Jupiter_reveal();
    SharedObjectModel::set_Saturn_reveal();
    SharedObjectModel::set_Uranus_reveal();
    SharedObjectModel::setArtifact_1_reveal(true);
    SharedObjectModel::setArtifact_2_reveal(true);
    SharedObjectModel::setCurrentPlanet(ML::APP_STATE_URANUS);
    SharedObjectModel::close();
    engine::Engine engine(std::make_shared<engine::NullRenderBackend>(540, 960),
                          std::make_shared<engine::NullAudioBackend>(false));
    ASSERT_NO_FATAL_FAILURE(campaign_test::startSession(engine, save, 5));
    Player p(engine);
    ASSERT_FALSE(SharedObjectModel::is_Neptune_reveal());
    ASSERT_FALSE(SharedObjectModel::is_chest_awarded_from_complete_uranus());
    const auto chestsAtStart = SharedObjectModel::get_chests_collection().size();

    // Main menu -> play -> the space map on Uranus -> a tap launches it.
    ASSERT_NO_FATAL_FAILURE(campaign_test::enterFromTheMap(engine, ML::APP_STATE_URANUS));
    p.frames(2);
    ASSERT_TRUE(std::dynamic_pointer_cast<UranusStagesController>(Game::STAGES_CONTROLLER));
    EXPECT_EQ(ML::lives, 3) << "an entry from the space map sets the lives";

    playfield::Autopilot pilot;
    const campaign_test::PlanetRun run = playUranus(engine, pilot, 60 * 60 * 30);
    for (const campaign_test::Visit& v : run.visits)
        std::printf("[ after %s ] %s%s%s\n", v.afterLevel.c_str(), v.state.c_str(),
                    v.bought.empty() ? "" : (" bought " + v.bought).c_str(),
                    v.state == ML::APP_STATE_SHOOTER ? (" kills " + std::to_string(v.score)).c_str() : "");
    std::printf("[ Uranus 1-6 ] %d frames (%.0f s of play), score %d\n", run.frames, run.frames / 60.0,
                ML::score);

    const std::vector<std::string> expected = {"Uranus Level 1", "Uranus Level 2", "Uranus Level 3",
                                               "Uranus Level 4", "Uranus Level 5", "Uranus Level 6"};
    EXPECT_EQ(run.levels, expected);
    EXPECT_EQ(PlayFieldLinks::calls().lastState, ML::APP_STATE_NEPTUNE)
        << "after " << run.frames << " frames";
    EXPECT_TRUE(SharedObjectModel::is_Neptune_reveal());
    EXPECT_TRUE(SharedObjectModel::is_chest_awarded_from_complete_uranus());
    EXPECT_GE(SharedObjectModel::get_chests_collection().size(), chestsAtStart + 1);

    int shooter = 0;
    for (const campaign_test::Visit& v : run.visits) {
        SCOPED_TRACE(v.state + " after " + v.afterLevel);
        if (v.state == ML::APP_STATE_SHOOTER) {
            ++shooter;
            EXPECT_EQ(v.afterLevel, "Uranus Level 4");
        } else {
            ASSERT_EQ(v.state, ML::APP_STATE_SHOP);
            EXPECT_TRUE(v.afterLevel == "Uranus Level 2" || v.afterLevel == "Uranus Level 4" ||
                        v.afterLevel == "Uranus Level 5");
        }
    }
    EXPECT_EQ(shooter, 1) << "the shooter stands behind level 4";
    for (const auto& [level, ready] : run.shopSkipped)
        EXPECT_FALSE(ready) << level << " passed the shop by while the run could buy something";

    // Level 6 again by a planet return: no second completion chest, Neptune once more.
    const auto chestsBefore = SharedObjectModel::get_chests_collection().size();
    const int rampagesBefore = ML::rampageCount;
    const int killsBefore = ML::killedEnemiesCount;
    PlayFieldLinks::calls().lastState.clear();
    ML::currentLevel = "STAGE_6";
    ML::fromShop = true;
    Game::setState(ML::APP_STATE_URANUS);
    const campaign_test::PlanetRun again = playUranus(engine, pilot, 60 * 60 * 30);
    EXPECT_EQ(again.levels, std::vector<std::string>{"Uranus Level 6"});
    EXPECT_EQ(PlayFieldLinks::calls().lastState, ML::APP_STATE_NEPTUNE);
    const int rampages = ML::rampageCount - rampagesBefore;
    const bool thirdRampage = rampagesBefore < 3 && ML::rampageCount >= 3;
    const unsigned perRampage = SharedObjectModel::is_super_weapon_after_update() ? 1u : 2u;
    const auto killChests = static_cast<unsigned>(ML::killedEnemiesCount / 100 - killsBefore / 100);
    EXPECT_EQ(SharedObjectModel::get_chests_collection().size(),
              chestsBefore + perRampage * static_cast<unsigned>(rampages) + (thirdRampage ? 1u : 0u) +
                  killChests)
        << "no second completion chest";

    MainSession::stop();
}
