// The whole program in-process, headless: from the main menu through the space map into Mars,
// the six Mars levels played in order by the test pilot in simulated time, through the real
// galaxy shop behind levels 2 and 5 when the crystals allow it and the memory game behind level
// 4, the Mars chest awarded once and Jupiter revealed.
#include "flow/CampaignPlayer.h"
#include "support/TempDir.h"
#include "support/playfield/Autopilot.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/MainSession.h"
#include "game/view/game/stage/mars/MarsStagesController.h"

#include "engine/core/Engine.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/null/NullRenderBackend.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using ML = ModelLocator;
using campaign_test::PlanetRun;
using campaign_test::Visit;

namespace {

/// Mars's campaign: its end reveals Jupiter; the memory game stands behind level 4.
const campaign_test::Campaign kMars{
    "Mars", ML::APP_STATE_JUPITER, ML::APP_STATE_MEMORY, campaign_test::playMemory, {}};

// Binds the shared campaign player to Mars. The budget is counted in frames, and the engine and
// pilot are passed by reference, so a second call goes on with the same session.
PlanetRun playToJupiter(engine::Engine& engine, playfield::Autopilot& pilot, int budget) {
    return campaign_test::playToPlanetEnd(engine, pilot, budget, kMars);
}

} // namespace

TEST(MarsCampaignFlow, PlaysMarsOneToSixThroughShopAndMemoryRevealsJupiterAndAwardsTheChestOnce) {
    // Declared before the engine, the folder is destroyed after it, so the save path outlives
    // everything that runs on it.
    const support::TempDir saveFolder("ostrevane-mars-flow");
    const fs::path save = saveFolder.path();
    // A player past Earth: Mars revealed, the space map opening on it.
    SharedObjectModel::open(save);
    SharedObjectModel::setIntroPlayed(true);
    SharedObjectModel::set_Mars_reveal();
    SharedObjectModel::setCurrentPlanet(ML::APP_STATE_MARS);
    // The seeded values are closed off here, before startSession is handed the same folder.
    SharedObjectModel::close();
    engine::Engine engine(std::make_shared<engine::NullRenderBackend>(540, 960),
                          std::make_shared<engine::NullAudioBackend>(false));
    // A fatal assertion inside a helper only returns from that helper; this wrapper makes the test
    // itself stop as well.
    ASSERT_NO_FATAL_FAILURE(campaign_test::startSession(engine, save, 3));
    campaign_test::Player p(engine);
    // Both flags must start out false, or finding them true after the run would prove nothing.
    ASSERT_FALSE(SharedObjectModel::is_Jupiter_reveal());
    ASSERT_FALSE(SharedObjectModel::is_chest_awarded_from_complete_mars());
    const auto chestsAtStart = SharedObjectModel::get_chests_collection().size();

    ASSERT_NO_FATAL_FAILURE(campaign_test::enterFromTheMap(engine, ML::APP_STATE_MARS));
    p.frames(2);
    // The cast gives null both for a missing controller and for one of another planet. FAIL
    // returns from the test at once, so the session has to be stopped before it.
    if (!std::dynamic_pointer_cast<MarsStagesController>(Game::STAGES_CONTROLLER)) {
        MainSession::stop();
        FAIL() << "the Mars state did not build Mars's stage controller";
    }
    EXPECT_EQ(ML::lives, 3) << "an entry from the space map sets the lives";

    playfield::Autopilot pilot;
    // The budget is 60 * 60 * 30 = 108000 frames, half an hour of play at 60 frames a second.
    const PlanetRun run = playToJupiter(engine, pilot, 60 * 60 * 30);
    for (const Visit& v : run.visits)
        std::printf("[ after %s ] %s%s%s\n", v.afterLevel.c_str(), v.state.c_str(),
                    v.bought.empty() ? "" : (" bought " + v.bought).c_str(),
                    v.state == ML::APP_STATE_MEMORY ? (" boards " + std::to_string(v.score)).c_str() : "");
    std::printf("[ Mars 1-6 ] %d frames (%.0f s of play), score %d\n", run.frames, run.frames / 60.0,
                ML::score);

    const std::vector<std::string> expected = {"Mars Level 1", "Mars Level 2", "Mars Level 3",
                                               "Mars Level 4", "Mars Level 5", "Mars Level 6"};
    // Equality of the lists checks order and number together: a skipped, repeated or extra level
    // fails.
    EXPECT_EQ(run.levels, expected);
    ASSERT_EQ(Game::state, ML::APP_STATE_JUPITER) << "after " << run.frames << " frames";
    EXPECT_TRUE(SharedObjectModel::is_Jupiter_reveal());
    EXPECT_TRUE(SharedObjectModel::is_chest_awarded_from_complete_mars());
    // At least one more chest, not exactly one, because reaching the third rampage can add a chest
    // of its own, as the replay below allows for.
    EXPECT_GE(SharedObjectModel::get_chests_collection().size(), chestsAtStart + 1);

    int memories = 0;
    for (std::size_t i = 0; i < run.visits.size(); ++i) {
        const Visit& v = run.visits[i];
        SCOPED_TRACE(v.state + " after " + v.afterLevel);
        if (v.state == ML::APP_STATE_MEMORY) {
            ++memories;
            EXPECT_EQ(v.afterLevel, "Mars Level 4");
            EXPECT_EQ(v.score, 3) << "the pilot of the memory game wins its three boards";
        } else {
            ASSERT_EQ(v.state, ML::APP_STATE_SHOP);
            // Level 4 is accepted here too, although the memory game stands behind it. No shop
            // visit is required, since the shop depends on what the run can buy.
            EXPECT_TRUE(v.afterLevel == "Mars Level 2" || v.afterLevel == "Mars Level 4" ||
                        v.afterLevel == "Mars Level 5");
        }
    }
    EXPECT_EQ(memories, 1) << "the memory game stands behind level 4";
    // Each entry pairs a level with whether the shop was ready when it was passed by. A pair such
    // as Mars Level 2 with false is fine; the same level with true fails.
    for (const auto& [level, ready] : run.shopSkipped)
        EXPECT_FALSE(ready) << level << " passed the shop by while the run could buy something";

    // Mars again from its last level: Jupiter is revealed again, no second Mars chest.
    const auto chestsBefore = SharedObjectModel::get_chests_collection().size();
    const int rampagesBefore = ML::rampageCount;
    // The level and the shop flag are set before the state change, so Mars is entered as a return
    // from the shop and starts at its sixth level instead of its first.
    ML::currentLevel = MarsStagesController::STAGE_6;
    ML::fromShop = true;
    // This also moves the state off Jupiter, where the first run ended, so finding Jupiter again
    // afterwards shows a new arrival.
    Game::setState(ML::APP_STATE_MARS);
    const PlanetRun again = playToJupiter(engine, pilot, 60 * 60 * 5);
    ASSERT_EQ(Game::state, ML::APP_STATE_JUPITER);
    EXPECT_EQ(again.levels, std::vector<std::string>{"Mars Level 6"});
    // Only crossing from below 3 to 3 or more counts. Going from 2 to 3 allows one extra chest;
    // going from 3 to 4, or from 0 to 2, allows none.
    const bool thirdRampage = rampagesBefore < 3 && ML::rampageCount >= 3;
    EXPECT_EQ(SharedObjectModel::get_chests_collection().size(), chestsBefore + (thirdRampage ? 1u : 0u));

    // The session is stopped while the engine still exists, as the engine is a local destroyed
    // only when the test returns.
    MainSession::stop();
}
