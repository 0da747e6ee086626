// The endless mode through the real game root, headless: main menu -> the endless button ->
// Endless_1 behind its intro with the start gear -> nobody steers, every life is lost -> game
// over, the best endless score kept apart from the campaign's -> continue for coins: the same
// run at second 1 with its score and one life -> game over -> "AGAIN?": a fresh endless run ->
// game over -> skip to the main menu. Fixed frames, a fixed seed, scripted taps.
#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/MainSession.h"
#include "game/view/game/CoinsCounter.h"
#include "game/view/game/Control.h"
#include "game/view/game/CrystalCounter.h"
#include "game/view/game/ScoreCounter.h"
#include "game/view/game/Ship.h"
#include "game/view/game/stage/AStagesController.h"
#include "game/view/game/stage/endless/Endless_1.h"

#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/null/NullRenderBackend.h"
#include "platform/GamesService.h"
#include "platform/KeyValueStore.h"
#include "platform/Settings.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

using ML = ModelLocator;
using SOM = SharedObjectModel;
namespace fs = std::filesystem;

constexpr int CAMPAIGN_BEST = 99999;

engine::DisplayObject* find(engine::DisplayObject* node, const std::string& name) {
    if (!node)
        return nullptr;
    if (node->name() == name && node->visible())
        return node;
    if (auto* c = dynamic_cast<engine::DisplayObjectContainer*>(node))
        for (int i = 0; i < c->numChildren(); ++i)
            if (auto* hit = find(c->getChildAt(i).get(), name))
                return hit;
    return nullptr;
}

class EndlessFlow : public ::testing::Test {
protected:
    EndlessFlow()
        : engine(std::make_shared<engine::NullRenderBackend>(540, 960),
                 std::make_shared<engine::NullAudioBackend>()) {
        // A player who has seen the story intro, flies the first ship (its start gear is the
        // autofire), holds 60 coins and has a campaign best.
        SOM::open(save);
        SOM::setIntroPlayed(true);
        SOM::set_current_ship(Ship::SHIP_1);
        SOM::update_coins(60);
        SOM::updateScore(CAMPAIGN_BEST);
        SOM::close();
        MainSession::Options o;
        o.installDir = OSTREVANE_INSTALL_DIR;
        o.saveDir = save;
        o.seed = 5;
        o.noAds = true; // an interstitial's card would cover the game-over screen's buttons
        MainSession::start(engine, o);
    }
    ~EndlessFlow() override { MainSession::stop(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.advanceFrame();
    }
    bool until(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            engine.advanceFrame();
        }
        return done();
    }
    engine::DisplayObject* node(const std::string& name) { return find(engine.root().get(), name); }
    void tapOn(const std::string& name) {
        engine::DisplayObject* n = node(name);
        ASSERT_NE(n, nullptr) << name << " is not on the display";
        const engine::Rect b = n->getBounds(nullptr);
        engine.queueTouch(1, engine::TouchPhase::Began, b.x + b.width / 2, b.y + b.height / 2);
        frames(1);
        engine.queueTouch(1, engine::TouchPhase::Ended, b.x + b.width / 2, b.y + b.height / 2);
        frames(2);
    }
    /// Waits for the endless stage to start behind its intro; returns it.
    std::shared_ptr<Endless_1> startedStage() {
        std::shared_ptr<Endless_1> stage;
        until(
            [&] {
                stage = std::dynamic_pointer_cast<Endless_1>(Game::STAGE);
                return stage && stage->isStarted();
            },
            60 * 10);
        return stage;
    }
    /// Nobody steers: waits for the game over. False when the run never ended.
    bool playToGameOver() {
        return until([] { return Game::state == ML::APP_STATE_GAME_OVER; }, 60 * 60 * 20);
    }
    static int bestEndless() { return static_cast<int>(SOM::store().getInt("SCORE_ENDLESS").value_or(-1)); }
    static int bestCampaign() { return static_cast<int>(SOM::store().getInt("SCORE").value_or(-1)); }
    /// The player's best on the endless leaderboard of the local games service.
    static int endlessBoardBest() {
        const GameServices& services = Game::services();
        if (!services.games || !services.settings)
            return -1;
        return services.games->playerBest(services.settings->get("LEADERBOARD_ENDLESS")).value_or(-1);
    }

    support::TempDir saveFolder{"ostrevane-endless-flow"};
    fs::path save = saveFolder.path();
    engine::Engine engine;
};

TEST_F(EndlessFlow, RunToGameOverContinueAgainAndSkip) {
    ASSERT_TRUE(until([] { return Game::state == ML::APP_STATE_MAIN_MENU; }, 900)) << "no main menu";
    frames(30);

    // The endless button: the endless state with fresh lives, the score and lives shown, the
    // crystals and coins hidden, the endless controller loading Uranus's art.
    tapOn("buttonEndless");
    ASSERT_EQ(Game::state, ML::APP_STATE_ENDLESS);
    EXPECT_EQ(ML::currentPlanet, ML::APP_STATE_ENDLESS);
    EXPECT_EQ(ML::lives, 3);
    EXPECT_EQ(Game::STAGES_CONTROLLER->name(), "EndlessStagesController");
    ASSERT_TRUE(Game::CRYSTALS_COUNTER && Game::COINS_COUNTER && Game::SCORE_COUNTER);
    EXPECT_FALSE(Game::CRYSTALS_COUNTER->visible());
    EXPECT_FALSE(Game::COINS_COUNTER->visible());
    EXPECT_TRUE(Game::SCORE_COUNTER->visible());
    // The stage is built before the intro begins, so the intro holds the start gear it granted.
    ASSERT_TRUE(until([] { return Game::STAGE != nullptr; }, 120)) << "no endless stage";
    EXPECT_FALSE(Game::STAGE->isStarted());
    frames(60);
    EXPECT_FALSE(engine.juggler().contains(Control::GEAR_JUGGLER.get()))
        << "the gear counts down in the intro";
    auto stage = startedStage();
    ASSERT_TRUE(stage) << "the endless stage never started";
    EXPECT_TRUE(engine.juggler().contains(Control::GEAR_JUGGLER.get())) << "the gear is held after the start";
    EXPECT_EQ(AStage::LEVEL_ID, "Endless 1");
    EXPECT_TRUE(ML::upgrade_AUTOFIRE) << "the first ship's start gear";
    EXPECT_FALSE(ML::fromSpaceMap) << "the stage has used the entry flag";
    // The pause overlay's resume starts the endless music again.
    AssetModel::musicChannel.reset();
    ASSERT_TRUE(Game::current());
    Game::current()->resume();
    EXPECT_TRUE(AssetModel::musicChannel) << "no music after a resume";
    stage.reset();

    // Every life is lost: an endless result, kept as the best endless score only.
    ASSERT_TRUE(playToGameOver()) << "the run never ended";
    frames(2);
    EXPECT_EQ(ML::lives, 0);
    EXPECT_TRUE(ML::updateFromEndless);
    EXPECT_FALSE(ML::updateFromCampaign);
    const int firstScore = ML::score;
    EXPECT_GT(firstScore, 0) << "the autofire scores";
    EXPECT_EQ(bestEndless(), firstScore);
    EXPECT_EQ(bestCampaign(), CAMPAIGN_BEST);
    ASSERT_TRUE(Game::services().signedInGames());
    EXPECT_EQ(endlessBoardBest(), firstScore) << "submitted to the endless leaderboard";

    // The continue: one life, the same run in the endless state again, at second 1.
    ASSERT_NE(node("continueCoins"), nullptr) << "60 coins offer the coin continue";
    ML::upgrade_AUTOFIRE = false;
    tapOn("continueCoins");
    EXPECT_EQ(Game::state, ML::APP_STATE_ENDLESS);
    EXPECT_EQ(ML::lives, 1);
    EXPECT_EQ(ML::score, firstScore);
    EXPECT_TRUE(ML::isContinued);
    stage = startedStage();
    ASSERT_TRUE(stage);
    EXPECT_TRUE(ML::upgrade_AUTOFIRE) << "the start gear is granted again";
    ASSERT_TRUE(until([&] { return stage->seconds >= 1; }, 120));
    EXPECT_EQ(stage->seconds, 1);
    EXPECT_EQ(stage->customSeconds(), 1) << "the phases start again at second 1";
    EXPECT_EQ(ML::lives, 1);
    stage.reset();

    // The last life goes too: the score went on growing, no second continue is offered.
    ASSERT_TRUE(playToGameOver());
    frames(2);
    const int secondScore = ML::score;
    EXPECT_GE(secondScore, firstScore);
    EXPECT_EQ(bestEndless(), secondScore);
    EXPECT_EQ(bestCampaign(), CAMPAIGN_BEST);
    EXPECT_EQ(node("continueCoins"), nullptr);

    // "AGAIN?": a fresh endless run.
    tapOn("pixel-button");
    EXPECT_EQ(Game::state, ML::APP_STATE_ENDLESS);
    EXPECT_EQ(ML::score, 0);
    EXPECT_EQ(ML::lives, 3);
    EXPECT_FALSE(ML::isContinued);
    ASSERT_TRUE(startedStage());
    ASSERT_TRUE(playToGameOver());
    frames(2);
    EXPECT_EQ(bestEndless(), std::max(secondScore, ML::score)) << "the best endless score is kept";
    EXPECT_EQ(endlessBoardBest(), std::max(secondScore, ML::score));
    EXPECT_EQ(bestCampaign(), CAMPAIGN_BEST);

    tapOn("skip-button");
    EXPECT_EQ(Game::state, ML::APP_STATE_MAIN_MENU);
    frames(5);
    EXPECT_FALSE(Game::STAGE);
    EXPECT_FALSE(Game::STAGES_CONTROLLER);
}

} // namespace
