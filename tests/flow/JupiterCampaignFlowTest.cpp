// The whole program in-process, headless: from the main menu through the space map into
// Jupiter, the six Jupiter levels played in order by the test pilot in simulated time, through
// the real galaxy shop behind levels 2 and 5 when the crystals allow it and the asteroids game
// behind level 4, the boss beaten, the Jupiter chest awarded once, Saturn revealed and Behemoth's
// wing shown the first time only.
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
#include "game/view/game/stage/jupiter/JupiterStagesController.h"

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

/// Jupiter's campaign: its end reveals the first artifact (the first time) and then Saturn; the
/// asteroids game stands behind level 4.
const campaign_test::Campaign kJupiter{"Jupiter",
                                       ML::APP_STATE_SATURN,
                                       ML::APP_STATE_ASTEROIDS,
                                       [](Player& p) { return campaign_test::playAsteroids(p, 20); },
                                       ML::APP_STATE_REVEAL,
                                       true};

/// Plays from the current state until the run leaves Jupiter (or the budget).
campaign_test::PlanetRun playJupiter(engine::Engine& engine, playfield::Autopilot& pilot, int budget) {
    return campaign_test::playToPlanetEnd(engine, pilot, budget, kJupiter);
}

} // namespace

TEST(JupiterCampaignFlow,
     PlaysJupiterOneToSixThroughShopAndAsteroidsAwardsTheChestRevealsSaturnAndTheWingOnce) {
    const support::TempDir saveFolder("ostrevane-jupiter-flow");
    const fs::path save = saveFolder.path();
    // A player past Mars: Jupiter revealed, the space map opening on it.
    SharedObjectModel::open(save);
    SharedObjectModel::setIntroPlayed(true);
    SharedObjectModel::set_Mars_reveal();
    SharedObjectModel::set_Jupiter_reveal();
    SharedObjectModel::setCurrentPlanet(ML::APP_STATE_JUPITER);
    SharedObjectModel::close();
    engine::Engine engine(std::make_shared<engine::NullRenderBackend>(540, 960),
                          std::make_shared<engine::NullAudioBackend>(false));
    ASSERT_NO_FATAL_FAILURE(campaign_test::startSession(engine, save, 3));
    Player p(engine);
    ASSERT_FALSE(SharedObjectModel::is_Saturn_reveal());
    ASSERT_FALSE(SharedObjectModel::is_chest_awarded_from_complete_jupiter());
    ASSERT_FALSE(SharedObjectModel::isArtifact_1_reveal());
    const auto chestsAtStart = SharedObjectModel::get_chests_collection().size();

    // Main menu -> play -> the space map on Jupiter -> a tap launches it.
    ASSERT_NO_FATAL_FAILURE(campaign_test::enterFromTheMap(engine, ML::APP_STATE_JUPITER));
    p.frames(2);
    ASSERT_TRUE(std::dynamic_pointer_cast<JupiterStagesController>(Game::STAGES_CONTROLLER));
    EXPECT_EQ(ML::lives, 3) << "an entry from the space map sets the lives";

    playfield::Autopilot pilot;
    const campaign_test::PlanetRun run = playJupiter(engine, pilot, 60 * 60 * 30);
    for (const campaign_test::Visit& v : run.visits)
        std::printf("[ after %s ] %s%s%s\n", v.afterLevel.c_str(), v.state.c_str(),
                    v.bought.empty() ? "" : (" bought " + v.bought).c_str(),
                    v.state == ML::APP_STATE_ASTEROIDS ? (" points " + std::to_string(v.score)).c_str() : "");
    std::printf("[ Jupiter 1-6 ] %d frames (%.0f s of play), score %d\n", run.frames, run.frames / 60.0,
                ML::score);

    const std::vector<std::string> expected = {"Jupiter Level 1", "Jupiter Level 2", "Jupiter Level 3",
                                               "Jupiter Level 4", "Jupiter Level 5", "Jupiter Level 6"};
    EXPECT_EQ(run.levels, expected);
    ASSERT_EQ(Game::state, ML::APP_STATE_REVEAL) << "after " << run.frames << " frames";
    EXPECT_EQ(ML::artifactToReveal, Reveal::ARTIFACT_BEHEMOTH_WING);
    EXPECT_EQ(ML::currentLevel, "STAGE_1");
    EXPECT_EQ(ML::currentPlanet, ML::APP_STATE_SATURN);
    EXPECT_TRUE(SharedObjectModel::is_Saturn_reveal());
    EXPECT_TRUE(SharedObjectModel::isArtifact_1_reveal());
    EXPECT_TRUE(SharedObjectModel::is_chest_awarded_from_complete_jupiter());
    EXPECT_GE(SharedObjectModel::get_chests_collection().size(), chestsAtStart + 1);

    int asteroids = 0;
    for (const campaign_test::Visit& v : run.visits) {
        SCOPED_TRACE(v.state + " after " + v.afterLevel);
        if (v.state == ML::APP_STATE_ASTEROIDS) {
            ++asteroids;
            EXPECT_EQ(v.afterLevel, "Jupiter Level 4");
        } else {
            ASSERT_EQ(v.state, ML::APP_STATE_SHOP);
            EXPECT_TRUE(v.afterLevel == "Jupiter Level 2" || v.afterLevel == "Jupiter Level 4" ||
                        v.afterLevel == "Jupiter Level 5");
        }
    }
    EXPECT_EQ(asteroids, 1) << "the asteroids game stands behind level 4";
    for (const auto& [level, ready] : run.shopSkipped)
        EXPECT_FALSE(ready) << level << " passed the shop by while the run could buy something";

    // The boss level again: no second chest (but the rampage's own), no second reveal: Saturn.
    const auto chestsBefore = SharedObjectModel::get_chests_collection().size();
    const int rampagesBefore = ML::rampageCount;
    PlayFieldLinks::calls().lastState.clear();
    ML::currentLevel = "STAGE_6";
    ML::fromShop = true;
    Game::setState(ML::APP_STATE_JUPITER);
    const campaign_test::PlanetRun again = playJupiter(engine, pilot, 60 * 60 * 30);
    EXPECT_EQ(again.levels, std::vector<std::string>{"Jupiter Level 6"});
    std::printf("[ Jupiter 6 again ] %d frames (%.0f s of play)\n", again.frames, again.frames / 60.0);
    EXPECT_EQ(PlayFieldLinks::calls().lastState, ML::APP_STATE_SATURN) << "the wing is shown once";
    EXPECT_TRUE(SharedObjectModel::is_Saturn_reveal());
    const int rampages = ML::rampageCount - rampagesBefore;
    const bool thirdRampage = rampagesBefore < 3 && ML::rampageCount >= 3;
    // Every rampage of the boss level awards a chest of its own.
    EXPECT_EQ(SharedObjectModel::get_chests_collection().size(),
              chestsBefore + static_cast<unsigned>(rampages) + (thirdRampage ? 1u : 0u));

    MainSession::stop();
}
