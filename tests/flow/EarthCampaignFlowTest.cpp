// The whole program in-process, headless: from the main menu through the space map into Earth,
// the six Earth levels played in order by the test pilot in simulated time, through the real
// galaxy shop (a purchase when the crystals allow, then its exit) and the shooter bonus game
// behind level 4, Mars revealed and Earth's chest awarded once.
#include "flow/CampaignPlayer.h"
#include "support/TempDir.h"
#include "support/playfield/Autopilot.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/MainSession.h"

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

/// Earth's campaign: its end reveals Mars; the shooter stands behind level 4.
const campaign_test::Campaign kEarth{
    "Earth",
    ML::APP_STATE_MARS,
    ML::APP_STATE_SHOOTER,
    [](campaign_test::Player& p) { return campaign_test::playShooter(p, 10); },
    {}};

PlanetRun playToMars(engine::Engine& engine, playfield::Autopilot& pilot, int budget) {
    return campaign_test::playToPlanetEnd(engine, pilot, budget, kEarth);
}

} // namespace

TEST(EarthCampaignFlow, PlaysEarthOneToSixRevealsMarsAndAwardsTheChestOnce) {
    const support::TempDir saveFolder("ostrevane-earth-flow");
    const fs::path save = saveFolder.path();
    // A player who has seen the story intro: play opens the space map.
    SharedObjectModel::open(save);
    SharedObjectModel::setIntroPlayed(true);
    SharedObjectModel::close();
    engine::Engine engine(std::make_shared<engine::NullRenderBackend>(540, 960),
                          std::make_shared<engine::NullAudioBackend>(false));
    // Seed 1: a run whose crystals afford the shop behind levels 2 and 5.
    ASSERT_NO_FATAL_FAILURE(campaign_test::startSession(engine, save, 1));
    ASSERT_FALSE(SharedObjectModel::is_Mars_reveal());

    ASSERT_NO_FATAL_FAILURE(campaign_test::enterFromTheMap(engine, ML::APP_STATE_EARTH));
    playfield::Autopilot pilot;
    const PlanetRun run = playToMars(engine, pilot, 60 * 60 * 25);
    for (const Visit& v : run.visits)
        std::printf("[ after %s ] %s%s%s\n", v.afterLevel.c_str(), v.state.c_str(),
                    v.bought.empty() ? "" : (" bought " + v.bought).c_str(),
                    v.state == ML::APP_STATE_SHOOTER ? (" kills " + std::to_string(v.score)).c_str() : "");
    std::printf("[ Earth 1-6 ] %d frames (%.0f s of play), score %d\n", run.frames, run.frames / 60.0,
                ML::score);

    const std::vector<std::string> expected = {"Earth Level 1", "Earth Level 2", "Earth Level 3",
                                               "Earth Level 4", "Earth Level 5", "Earth Level 6"};
    EXPECT_EQ(run.levels, expected);
    ASSERT_EQ(Game::state, ML::APP_STATE_MARS) << "after " << run.frames << " frames";
    EXPECT_TRUE(SharedObjectModel::is_Mars_reveal());
    EXPECT_TRUE(SharedObjectModel::is_chest_awarded_from_complete_earth());
    EXPECT_GE(SharedObjectModel::get_chests_collection().size(), 1u);

    // Between levels: the shooter once, behind level 4; the shop behind levels 2 and 5 when the
    // run could buy something, and behind the shooter when its crystals make the shop ready.
    int shooters = 0, returns = 0, purchases = 0;
    for (std::size_t i = 0; i < run.visits.size(); ++i) {
        const Visit& v = run.visits[i];
        SCOPED_TRACE(v.state + " after " + v.afterLevel);
        if (v.state == ML::APP_STATE_SHOOTER) {
            ++shooters;
            EXPECT_EQ(v.afterLevel, "Earth Level 4");
            EXPECT_GE(v.score, 10) << "the pilot of the bonus game shoots ten aliens";
            const bool toShop = i + 1 < run.visits.size() && run.visits[i + 1].state == ML::APP_STATE_SHOP &&
                                run.visits[i + 1].afterLevel == v.afterLevel;
            returns += toShop ? 0 : 1;
        } else {
            ASSERT_EQ(v.state, ML::APP_STATE_SHOP);
            EXPECT_TRUE(v.afterLevel == "Earth Level 2" || v.afterLevel == "Earth Level 4" ||
                        v.afterLevel == "Earth Level 5");
            ++returns;
            purchases += v.bought.empty() ? 0 : 1;
        }
    }
    EXPECT_EQ(shooters, 1) << "the shooter stands behind level 4";
    for (const auto& [level, ready] : run.shopSkipped)
        EXPECT_FALSE(ready) << level << " passed the shop by while the run could buy something";
    EXPECT_GE(purchases, 1) << "the pilot's crystals bought nothing in the shop";
    EXPECT_EQ(ML::repeatCount, returns) << "every planet return to Earth counts, and only those";

    // Earth again from its last level: Mars is revealed again, no second Earth chest.
    const auto chestsBefore = SharedObjectModel::get_chests_collection().size();
    const int rampagesBefore = ML::rampageCount;
    ML::currentLevel = "EARTH_STAGE_6";
    ML::fromShop = true;
    Game::setState(ML::APP_STATE_EARTH);
    const PlanetRun again = playToMars(engine, pilot, 60 * 60 * 2);
    ASSERT_EQ(Game::state, ML::APP_STATE_MARS);
    EXPECT_EQ(again.levels, std::vector<std::string>{"Earth Level 6"});
    const bool thirdRampage = rampagesBefore < 3 && ML::rampageCount >= 3;
    EXPECT_EQ(SharedObjectModel::get_chests_collection().size(), chestsBefore + (thirdRampage ? 1u : 0u));

    MainSession::stop();
}
