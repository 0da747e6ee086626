// The game-over screen: the continue offers, both continues (once per run, coins from the run
// and the wallet alike, the rewarded video), the run reset of each exit button and the best score.
#include "game/view/GameOver.h"

#include "game/view/Game.h"
#include "support/GameWorld.h"
#include "support/Settings.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"

#include "engine/assets/AssetManager.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/null/NullAudioBackend.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include "engine/text/TextField.h"

namespace {

using ML = ModelLocator;
using SOM = SharedObjectModel;
using World = support::GameWorld;

// Every test starts from a lost campaign run on Mars with no lives left, and changes only what it
// needs before open(). The world is declared before the screen, so it outlives the screen's
// pointer.
class GameOverTest : public ::testing::Test {
protected:
    // Members are built before the constructor body runs, so these values are set after the world
    // has been made and are what the screen sees.
    GameOverTest() {
        Game::state = ML::APP_STATE_GAME_OVER;
        ML::currentPlanet = ML::APP_STATE_MARS;
        ML::currentLevel = "MARS_STAGE_3";
        ML::lives = 0;
        ML::isGameOver = true;
        ML::updateFromCampaign = true;
    }
    /// Puts `coins` in the run's copy and `saved` in the saved wallet.
    void wallet(int coins, int saved) {
        ML::coins = coins;
        // update_coins takes a change, not a total, so the difference is passed: with 30 saved and
        // 50 wanted it adds 20.
        SOM::update_coins(saved - SOM::get_coins());
    }
    /// Makes a rewarded video ready on the local ad network.
    void videoReady() {
        world.ads.load(support::shippedSettings().get("AD_REWARDED_CONTINUE_UNIT"));
        // The bound is inclusive, which gives one frame more than the load takes.
        for (int i = 0; i <= platform::AdNetwork::kLoadFrames; ++i)
            world.frame();
        // A fatal check inside a helper ends only the helper; the calling test goes on, though it
        // is marked as failed.
        ASSERT_TRUE(world.ads.isRewardedVideoReady());
    }
    // The screen takes its offers, score text and best score from the run as it stands now, so
    // wallet, flags and score must be set first.
    void open() {
        screen = std::make_shared<GameOver>();
        world.root->addChild(screen);
    }
    std::shared_ptr<engine::DisplayObject> child(const std::string& name) const {
        return screen->getChildByName(name);
    }
    void signIn() {
        world.games.signIn();
        // The sign-in is given a moment to finish before it is checked.
        world.step(0.1);
        ASSERT_TRUE(world.games.isSignedIn());
    }

    World world{World::Options::menus()};
    std::shared_ptr<GameOver> screen;
};

struct OfferScreenCase {
    int coins;
    bool video;
    bool continued;
    // The last field is checked only in rows without a ready video.
    bool coinButton, videoButton, loadsVideo;
};

// Joins the game-over fixture with a parameter, so each row gets a fresh world and screen.
class GameOverOffers : public GameOverTest, public ::testing::WithParamInterface<OfferScreenCase> {};

TEST_P(GameOverOffers, ShowTheButtonsOfTheirRow) {
    const OfferScreenCase& c = GetParam();
    wallet(c.coins, c.coins);
    ML::isContinued = c.continued;
    if (c.video)
        videoReady();
    const std::string unit = support::shippedSettings().get("AD_REWARDED_CONTINUE_UNIT");
    open();
    EXPECT_EQ(child("continueCoins") != nullptr, c.coinButton);
    EXPECT_EQ(child("continueVideo") != nullptr, c.videoButton);
    EXPECT_TRUE(child("pixel-button")) << "\"AGAIN?\" is always offered";
    EXPECT_TRUE(child("skip-button"));
    // When the test has loaded a video itself, a ready unit would say nothing about what the
    // screen asked for.
    if (!c.video) {
        world.step(0.1);
        EXPECT_EQ(world.ads.isUnitReady(unit), c.loadsVideo) << "only row C asks for a video";
    }
}

// With 50 coins the video button depends on whether a video is ready; with 49 only the video can
// be offered. A continued run shows neither button and does not ask for a video, whatever the
// balance.
INSTANTIATE_TEST_SUITE_P(Table, GameOverOffers,
                         ::testing::Values(OfferScreenCase{50, false, false, true, false, false},
                                           OfferScreenCase{50, true, false, true, true, false},
                                           OfferScreenCase{49, true, false, false, true, false},
                                           OfferScreenCase{49, false, false, false, false, true},
                                           OfferScreenCase{500, true, true, false, false, false},
                                           OfferScreenCase{0, false, true, false, false, false}));

TEST_F(GameOverTest, ScoreTextIsPaddedToSixDigits) {
    ML::score = 100;
    open();
    // The lookup gives a plain display object, so the cast both checks that the child is a text
    // field and gives access to its text.
    auto score = std::dynamic_pointer_cast<engine::TextField>(child("scoreText"));
    ASSERT_TRUE(score);
    EXPECT_EQ(score->text(), "000100");
}

// The lowest balance that can pay: 50 - 50 leaves 0 in both the run's copy and the saved wallet,
// and the lives go from 0 to 1.
TEST_F(GameOverTest, CoinContinueWithExactly50TakesThemFromRunAndWallet) {
    wallet(50, 50);
    ML::score = 4321;
    open();
    world.tapOn(*child("continueCoins"));
    EXPECT_EQ(ML::coins, 0);
    EXPECT_EQ(SOM::get_coins(), 0);
    EXPECT_EQ(ML::lives, 1);
    EXPECT_TRUE(ML::isContinued);
    EXPECT_FALSE(ML::isGameOver);
    EXPECT_TRUE(ML::fromShop) << "a planet return";
    EXPECT_EQ(Game::state, ML::APP_STATE_MARS);
    EXPECT_EQ(ML::score, 4321) << "a continue keeps the run";
    EXPECT_EQ(ML::currentLevel, "MARS_STAGE_3");
}

TEST_F(GameOverTest, NoCoinOfferWhenTheSavedWalletCannotPay) {
    // The run's copy says 80 but the saved wallet holds 20: the wallet must never go below zero.
    wallet(80, 20);
    open();
    EXPECT_EQ(child("continueCoins"), nullptr);
    EXPECT_EQ(SOM::get_coins(), 20);
}

TEST_F(GameOverTest, ACoinContinueTapTwiceTakesCoinsOnce) {
    wallet(120, 120);
    open();
    auto button = child("continueCoins");
    world.tapOn(*button);
    // Calls the handler directly, as a second tap would, so the handler itself has to refuse. The
    // price is taken once, 120 - 50 = 70; a second charge would leave 20.
    screen->onContinueByCoins();
    EXPECT_EQ(ML::coins, 70);
    EXPECT_EQ(SOM::get_coins(), 70);
    EXPECT_EQ(ML::lives, 1);
}

TEST_F(GameOverTest, VideoContinueWaitsForTheRewardThenATenthOfASecond) {
    wallet(10, 10);
    videoReady();
    open();
    world.tapOn(*child("continueVideo"));
    EXPECT_TRUE(world.ads.isShowing());
    EXPECT_EQ(Game::state, ML::APP_STATE_GAME_OVER) << "showing the video changes nothing yet";
    // The local card counts down, pays, then the screen leaves 0.1 s later.
    bool rewarded = false;
    world.ads.rewarded.add([&](const std::string&) { rewarded = true; });
    // The limit of 360 frames makes a reward that never comes fail at the check below instead of
    // looping forever.
    for (int i = 0; i < 60 * 6 && !rewarded; ++i)
        world.frame();
    ASSERT_TRUE(rewarded);
    // The continue counts as soon as the reward is paid, while the change of state needs the
    // further wait below.
    EXPECT_TRUE(ML::isContinued);
    EXPECT_EQ(ML::lives, 1);
    world.step(0.2);
    EXPECT_EQ(Game::state, ML::APP_STATE_MARS);
    EXPECT_FALSE(ML::isGameOver);
    EXPECT_TRUE(ML::fromShop);
    EXPECT_EQ(ML::coins, 10) << "the video continue costs nothing";
}

TEST_F(GameOverTest, ARewardAfterTheScreenIsGoneDoesNothing) {
    wallet(0, 0);
    videoReady();
    open();
    // The test still holds the screen's pointer, so it is garbage(), not destruction, that has to
    // cut the link to the ad network.
    screen->garbage();
    world.ads.showRewardedVideo();
    world.step(6.0);
    EXPECT_FALSE(ML::isContinued);
    EXPECT_EQ(ML::lives, 0);
    EXPECT_EQ(Game::state, ML::APP_STATE_GAME_OVER);
}

TEST_F(GameOverTest, ContinuedRunOffersNoSecondContinue) {
    wallet(500, 500);
    ML::isContinued = true;
    videoReady();
    open();
    EXPECT_EQ(child("continueCoins"), nullptr);
    EXPECT_EQ(child("continueVideo"), nullptr);
    // The missing button is not the only guard: the handler called directly must also leave the
    // 500 coins alone.
    screen->onContinueByCoins();
    EXPECT_EQ(ML::coins, 500);
}

struct ExitCase {
    bool endless;
    const char* button;
    // A pointer to the state's name, followed only when the test runs, so the row does not depend
    // on that string being initialised when the table is made.
    const std::string* next;
};

class GameOverExits : public GameOverTest, public ::testing::WithParamInterface<ExitCase> {};

// Each value the reset should clear is first given something other than its cleared value, so a
// field the reset forgot shows up. The coins and the level are checked at the end because they
// must survive.
TEST_P(GameOverExits, RunTheRunResetThenLeave) {
    const ExitCase& c = GetParam();
    // Exactly one of the two mode flags is set, as the "AGAIN?" button picks its target from them.
    ML::updateFromCampaign = !c.endless;
    ML::updateFromEndless = c.endless;
    ML::score = 31000;
    ML::lives = 0;
    wallet(75, 75);
    ML::crystals = 9;
    ML::bombs = 2;
    ML::repeatCount = 3;
    ML::isRepeat = ML::isContinued = ML::isJackpot = ML::fromSpaceMap = true;
    ML::bonus3000 = ML::bonus7000 = ML::bonus30000 = true;
    ML::upgrade_AUTOFIRE = ML::upgrade_QUADFIRE = true;
    ML::killedEnemiesCount = 250;
    ML::rampageCount = 2;
    ML::currentBullet = ML::SHIP_BULLET_SUPER_WEAPON_QUAD;
    open();
    world.tapOn(*child(c.button));
    EXPECT_EQ(Game::state, *c.next);
    EXPECT_EQ(ML::score, 0);
    EXPECT_EQ(ML::crystals, 0);
    EXPECT_EQ(ML::bombs, 0);
    EXPECT_EQ(ML::repeatCount, 0);
    EXPECT_EQ(ML::killedEnemiesCount, 0);
    EXPECT_EQ(ML::rampageCount, 0);
    EXPECT_FALSE(ML::isRepeat || ML::isContinued || ML::isJackpot || ML::fromSpaceMap || ML::isGameOver);
    EXPECT_FALSE(ML::updateFromCampaign || ML::updateFromEndless);
    EXPECT_FALSE(ML::bonus3000 || ML::bonus7000 || ML::bonus30000) << "the milestones give their lives again";
    EXPECT_FALSE(ML::upgrade_AUTOFIRE || ML::upgrade_QUADFIRE);
    EXPECT_EQ(ML::currentBullet, ML::SHIP_BULLET);
    EXPECT_EQ(ML::coins, 75) << "coins are kept";
    EXPECT_EQ(ML::currentLevel, "MARS_STAGE_3") << "the level is kept";
}

// The mode matters only for "AGAIN?", which leads to the space map after a campaign run and back
// to endless after an endless one. The other button leads to the main menu in both.
INSTANTIATE_TEST_SUITE_P(Table, GameOverExits,
                         ::testing::Values(ExitCase{false, "pixel-button", &ML::APP_STATE_SPACEMAP},
                                           ExitCase{true, "pixel-button", &ML::APP_STATE_ENDLESS},
                                           ExitCase{false, "skip-button", &ML::APP_STATE_MAIN_MENU},
                                           ExitCase{true, "skip-button", &ML::APP_STATE_MAIN_MENU}));

TEST_F(GameOverTest, CampaignSignedOutKeepsTheBestScoreAndSubmitsNothing) {
    SOM::updateScore(5000);
    ML::score = 3000;
    open();
    // The lower score of 3000 leaves the stored 5000 alone, and 7000 replaces it on the second
    // opening. A missing key would read as -1 and fail.
    EXPECT_EQ(SOM::store().getInt("SCORE").value_or(-1), 5000);
    // The first screen is released before open() overwrites the pointer to it.
    screen->garbage();
    ML::score = 7000;
    open();
    EXPECT_EQ(SOM::store().getInt("SCORE").value_or(-1), 7000);
    // Leaves time for a submission to arrive, so its absence means something.
    world.step(0.1);
    EXPECT_FALSE(world.games.playerBest(support::shippedSettings().get("LEADERBOARD_CAMPAIGN")).has_value());
}

TEST_F(GameOverTest, EndlessSignedInUsesTheEndlessBoardAndKey) {
    // Signing in comes before open(), because the score is submitted when the screen opens.
    signIn();
    ML::updateFromCampaign = false;
    ML::updateFromEndless = true;
    ML::score = 2600;
    open();
    world.step(0.1);
    EXPECT_EQ(world.games.playerBest(support::shippedSettings().get("LEADERBOARD_ENDLESS")).value_or(-1),
              2600);
    // The campaign board must stay empty: one run reports to one board only.
    EXPECT_FALSE(world.games.playerBest(support::shippedSettings().get("LEADERBOARD_CAMPAIGN")).has_value());
    EXPECT_EQ(SOM::store().getInt("SCORE_ENDLESS").value_or(-1), 2600);
}

} // namespace
