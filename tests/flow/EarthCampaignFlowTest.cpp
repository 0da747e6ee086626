// The whole program in-process, headless: from the main menu through the space map into Earth,
// the six Earth levels played in order by the test pilot in simulated time, through the real
// galaxy shop (a purchase when the crystals allow, then its exit) and the shooter bonus game
// behind level 4, Mars revealed and Earth's chest awarded once.
#include "flow/CampaignPlayer.h"
#include "support/TempDir.h"
#include "support/playfield/Autopilot.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/MainSession.h"
#include "game/view/SpaceMap.h"
#include "game/view/game/shooter/Shooter.h"
#include "game/view/game/shop/Shop.h"
#include "game/view/game/shop/ShopIcon.h"
#include "game/view/game/stage/AStage.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/null/NullRenderBackend.h"
#include "platform/ScrollList.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using ML = ModelLocator;
using campaign_test::Player;
using campaign_test::playShooter;
using campaign_test::visitShop;

namespace {

/// What the run went through between levels.
struct Visit {
    std::string state;      ///< the screen's state
    std::string afterLevel; ///< LEVEL_ID of the level played before it
    std::string bought;     ///< the shop's purchase ("" for none)
    int kills = 0;          ///< the shooter's kills
};

struct PlayRecord {
    std::vector<std::string> levels; ///< LEVEL_ID of every level started, in order
    std::vector<Visit> visits;
    /// Levels that lead to the shop when the run can buy something, left straight for the next
    /// level, with the shop's readiness then.
    std::vector<std::pair<std::string, bool>> shopSkipped;
    int frames = 0;
};

/// Plays from the current state until Mars (or the frame budget); the pilot flies every level,
/// the shop and the shooter are played through as a player would.
PlayRecord playToMars(engine::Engine& engine, playfield::Autopilot& pilot, int budget) {
    Player p(engine);
    PlayRecord run;
    std::weak_ptr<AStage> lastStage; // weak: a new level may reuse the old one's address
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
                if ((before == "Earth Level 2" || before == "Earth Level 5") && !viaShop)
                    run.shopSkipped.emplace_back(before, ML::isShopReady());
            }
            run.levels.push_back(AStage::LEVEL_ID);
        }
        const std::string state = Game::state;
        if (state == ML::APP_STATE_MARS || state == ML::APP_STATE_GAME_OVER)
            break;
        const std::string after = run.levels.empty() ? "" : run.levels.back();
        if (state == ML::APP_STATE_SHOP) {
            run.visits.push_back({state, after, visitShop(p), 0});
        } else if (state == ML::APP_STATE_SHOOTER) {
            run.visits.push_back({state, after, "", playShooter(p, 10)});
        } else if (state == ML::APP_STATE_ASTEROIDS || state == ML::APP_STATE_MEMORY) {
            ADD_FAILURE() << "Earth leads to the shooter, not to " << state;
            break;
        }
    }
    return run;
}

/// Main menu -> play -> the space map on Earth -> a tap launches it -> the control hint, if its
/// scheme has one to show -> Earth.
void enterEarthFromTheMap(engine::Engine& engine) {
    Player p(engine);
    engine::DisplayObject* play = p.node("buttonPlay2");
    ASSERT_TRUE(play) << "no play button on the main menu";
    p.tapOn(*play);
    ASSERT_EQ(Game::state, ML::APP_STATE_SPACEMAP);
    auto* map = p.kind<SpaceMap>();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->shownIndex(), 0) << "a first run opens the map on Earth";
    p.frames(30);
    p.tap(270, 400);
    ASSERT_TRUE(p.until([] { return Game::state != ML::APP_STATE_SPACEMAP; }, 30))
        << "the tap launched nothing";
    EXPECT_TRUE(ML::fromSpaceMap);
    if (Game::state == ML::APP_STATE_CONTROL_HINT &&
        p.until([&] { return p.node("gotit-button") != nullptr; }, 120))
        p.tapOn(*p.node("gotit-button"));
    ASSERT_TRUE(p.until([] { return Game::state == ML::APP_STATE_EARTH; }, 600))
        << "still in " << Game::state;
}

} // namespace

TEST(EarthCampaignFlow, PlaysEarthOneToSixRevealsMarsAndAwardsTheChestOnce) {
    const support::TempDir saveFolder("ostrevane-earth-flow");
    const fs::path save = saveFolder.path();
    // A player who has seen the story intro: play opens the space map.
    SharedObjectModel::open(save);
    SharedObjectModel::setIntroPlayed(true);
    SharedObjectModel::close();
    engine::AssetManager::setDefaultMissingNames(engine::AssetManager::MissingNames::Placeholder);
    engine::Engine engine(std::make_shared<engine::NullRenderBackend>(540, 960),
                          std::make_shared<engine::NullAudioBackend>(false));
    MainSession::Options options;
    options.installDir = OSTREVANE_INSTALL_DIR;
    options.saveDir = save;
    options.seed = 1;     // a run whose crystals afford the shop behind levels 2 and 5
    options.noAds = true; // an interstitial's card would cover the screens' buttons
    // Parts of the shell read the settings through the process-wide slot the program fills.
    platform::Settings::setCurrent(
        platform::Settings::load(fs::path(OSTREVANE_INSTALL_DIR) / "settings.json"));
    engine.setRoot(MainSession::start(engine, options));
    engine.start();
    for (int i = 0; i < 600 && Game::state != ML::APP_STATE_MAIN_MENU; ++i)
        engine.advanceFrame();
    ASSERT_EQ(Game::state, ML::APP_STATE_MAIN_MENU);
    for (int i = 0; i < 30; ++i)
        engine.advanceFrame();
    ASSERT_FALSE(SharedObjectModel::is_Mars_reveal());

    ASSERT_NO_FATAL_FAILURE(enterEarthFromTheMap(engine));
    playfield::Autopilot pilot;
    const PlayRecord run = playToMars(engine, pilot, 60 * 60 * 25);
    for (const Visit& v : run.visits)
        std::printf("[ after %s ] %s%s%s\n", v.afterLevel.c_str(), v.state.c_str(),
                    v.bought.empty() ? "" : (" bought " + v.bought).c_str(),
                    v.state == ML::APP_STATE_SHOOTER ? (" kills " + std::to_string(v.kills)).c_str() : "");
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
            EXPECT_GE(v.kills, 10) << "the pilot of the bonus game shoots ten aliens";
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
    const PlayRecord again = playToMars(engine, pilot, 60 * 60 * 2);
    ASSERT_EQ(Game::state, ML::APP_STATE_MARS);
    EXPECT_EQ(again.levels, std::vector<std::string>{"Earth Level 6"});
    const bool thirdRampage = rampagesBefore < 3 && ML::rampageCount >= 3;
    EXPECT_EQ(SharedObjectModel::get_chests_collection().size(), chestsBefore + (thirdRampage ? 1u : 0u));

    MainSession::stop();
}
