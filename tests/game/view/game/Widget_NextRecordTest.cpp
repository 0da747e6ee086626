// The next-record widget against the local games service: the target it finds, the progress,
// the celebration and the next target, the king, the endless board, and names as outside input.
#include "game/view/game/Widget_NextRecord.h"

#include "game/view/Game.h"
#include "support/GameWorld.h"
#include "support/Settings.h"
#include "support/Units.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"

#include "engine/assets/AssetManager.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/null/NullAudioBackend.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using ML = ModelLocator;
using SOM = SharedObjectModel;
using World = support::GameWorld;

class NextRecordWidget : public ::testing::Test {
protected:
    NextRecordWidget() {
        Game::state = ML::APP_STATE_EARTH;
        widget = std::make_shared<Widget_NextRecord>();
        world.root->addChild(widget);
    }
    void signInWithBest(const char* board, int best) {
        world.games.signIn();
        world.step(0.05);
        ASSERT_TRUE(world.games.isSignedIn());
        if (best > 0) {
            world.games.submitScore(support::shippedSettings().get(board), best);
            world.step(0.05);
        }
    }
    World world{World::Options::menus()};
    std::shared_ptr<Widget_NextRecord> widget;
};

TEST_F(NextRecordWidget, FindsThePlayerToBeatTwoOrMorePlacesUp) {
    // House board: ... DRACO 5000, PAVO 3000, the player 2000: PAVO is skipped, DRACO leads by 3000.
    signInWithBest("LEADERBOARD_CAMPAIGN", 2000);
    widget->reset();
    EXPECT_EQ(widget->nextScore, 0) << "nothing is known until the scores arrive";
    world.step(0.1);
    EXPECT_EQ(widget->nameText(), "DRACO");
    EXPECT_EQ(widget->scoreText(), "5000");
    EXPECT_EQ(widget->nextScore, 5000);
    EXPECT_TRUE(widget->isChecking);
}

TEST_F(NextRecordWidget, AShownTargetSurvivesLaterResets) {
    signInWithBest("LEADERBOARD_CAMPAIGN", 2000);
    widget->reset();
    world.step(0.1);
    Game::state = ML::APP_STATE_SHOP;
    widget->reset();
    Game::state = ML::APP_STATE_MARS;
    widget->reset();
    world.step(0.1);
    EXPECT_EQ(widget->nameText(), "DRACO");
    EXPECT_EQ(widget->nextScore, 5000);
}

TEST_F(NextRecordWidget, TheTargetsAvatarStandsUnderItsNameAndATouchOnItCollapses) {
    signInWithBest("LEADERBOARD_CAMPAIGN", 2000);
    widget->reset();
    for (int i = 0; i < 30 && !widget->avatar(); ++i)
        world.frame();
    ASSERT_TRUE(widget->avatar()) << "DRACO's picture is loaded from the service's address";
    EXPECT_NEAR(widget->avatar()->width(), support::u(200), 0.5);
    EXPECT_NEAR(widget->avatar()->y(), support::u(50), 0.5) << "under the name";
    world.tapOn(*widget->avatar());
    world.step(0.6);
    EXPECT_TRUE(widget->isCollapsed());
    // The celebration's reset drops the picture; the next target brings its own.
    ML::score = 6000;
    widget->newRecord();
    world.step(1.6);
    EXPECT_FALSE(widget->isRecordAnimation());
    EXPECT_NE(widget->nameText(), "DRACO");
}

TEST(NextRecordAvatars, OnlyAvatarFoldersOfTheInstallFolderAreAddresses) {
    struct Case {
        const char* address;
        bool taken;
    };
    const Case cases[] = {
        {"avatars/house-3/1x", true},
        {"avatars/player/1x", true},
        {"avatars/../textures-global/1x", false},
        {"/etc/1x", false},
        {"avatars/House-3/1x", false},
        {"avatars/house-3/2x", false},
        {"avatars//1x", false},
        {"http://example.org/a.png", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Widget_NextRecord::isAvatarAddress(c.address), c.taken) << c.address;
}

TEST_F(NextRecordWidget, ProgressIsShownOnlyForAFiniteValueWithATarget) {
    widget->updatePercentage(40);
    EXPECT_EQ(widget->progressText(), "") << "no target yet";
    signInWithBest("LEADERBOARD_CAMPAIGN", 2000);
    widget->reset();
    world.step(0.1);
    widget->updatePercentage(std::numeric_limits<double>::quiet_NaN());
    widget->updatePercentage(std::numeric_limits<double>::infinity());
    EXPECT_EQ(widget->progressText(), "");
    widget->updatePercentage(100);
    EXPECT_EQ(widget->progressText(), "100 %");
}

TEST_F(NextRecordWidget, ARecordIsSubmittedSavedCelebratedOnceThenTheNextTargetLoads) {
    signInWithBest("LEADERBOARD_CAMPAIGN", 2000);
    widget->reset();
    world.step(0.1);
    ML::score = 5200;
    widget->newRecord();
    EXPECT_TRUE(widget->isRecordAnimation());
    EXPECT_FALSE(widget->isChecking);
    widget->newRecord(); // ignored during the celebration
    widget->updatePercentage(104);
    EXPECT_EQ(widget->progressText(), "") << "ignored during the celebration";
    world.step(0.1);
    EXPECT_EQ(world.games.playerBest(support::shippedSettings().get("LEADERBOARD_CAMPAIGN")).value_or(-1),
              5200);
    EXPECT_EQ(SOM::store().getInt("SCORE").value_or(-1), 5200);
    world.step(1.5);
    EXPECT_FALSE(widget->isRecordAnimation());
    // Now at 5200 the player sits below CYGNUS 8000; ATLAS 12500 is the first two places up.
    EXPECT_EQ(widget->nameText(), "ATLAS");
    EXPECT_EQ(widget->nextScore, 12500);
}

TEST_F(NextRecordWidget, ThePlayerOfRankOneIsKing) {
    signInWithBest("LEADERBOARD_CAMPAIGN", 50000);
    widget->reset();
    world.step(0.1);
    EXPECT_EQ(widget->nameText(), "KING OF THE SOLAR SYSTEM");
    EXPECT_EQ(widget->nextScore, 0);
    EXPECT_FALSE(widget->isChecking);
    widget->updatePercentage(50);
    EXPECT_EQ(widget->progressText(), "");
}

TEST_F(NextRecordWidget, TheEndlessModeUsesTheEndlessBoard) {
    signInWithBest("LEADERBOARD_ENDLESS", 1000);
    Game::state = ML::APP_STATE_ENDLESS;
    widget->reset();
    world.step(0.1);
    // Endless: ... CYGNUS 2800, PAVO 1600, the player 1000: CYGNUS.
    EXPECT_EQ(widget->nameText(), "CYGNUS");
    ML::score = 3000;
    widget->newRecord();
    world.step(0.1);
    EXPECT_EQ(world.games.playerBest(support::shippedSettings().get("LEADERBOARD_ENDLESS")).value_or(-1),
              3000);
    EXPECT_EQ(SOM::store().getInt("SCORE_ENDLESS").value_or(-1), 3000);
    EXPECT_FALSE(world.games.playerBest(support::shippedSettings().get("LEADERBOARD_CAMPAIGN")).has_value());
}

TEST_F(NextRecordWidget, APlayerNotOnTheBoardOrSignedOutLeavesItEmpty) {
    widget->reset(); // signed out: nothing is loaded
    world.step(0.1);
    EXPECT_EQ(widget->nameText(), "");
    signInWithBest("LEADERBOARD_CAMPAIGN", 0); // signed in, no score yet
    widget->reset();
    world.step(0.1);
    EXPECT_EQ(widget->nameText(), "");
    EXPECT_EQ(widget->nextScore, 0);
}

TEST_F(NextRecordWidget, ResetVarsForgetsTheTargetAndStopsListening) {
    signInWithBest("LEADERBOARD_CAMPAIGN", 2000);
    widget->reset();
    world.step(0.1);
    ML::score = 5200;
    widget->newRecord();
    widget->resetVars(); // the main menu comes while the celebration runs
    EXPECT_EQ(widget->nextScore, 0);
    EXPECT_FALSE(widget->isChecking);
    world.games.loadScores(support::shippedSettings().get("LEADERBOARD_CAMPAIGN")); // someone else's load
    world.step(2.0);
    EXPECT_EQ(widget->nextScore, 0) << "neither the load nor the cut-off celebration set a target";
    EXPECT_FALSE(widget->isRecordAnimation());
}

TEST(NextRecordNames, AreDrawnAsCleanShortText) {
    EXPECT_EQ(Widget_NextRecord::displayName("NOVA"), "NOVA");
    EXPECT_EQ(Widget_NextRecord::displayName("ab\x01\x7F"
                                             "c\n"),
              "abc");
    EXPECT_EQ(Widget_NextRecord::displayName("Zo\xC3\xAB"), "Zo?") << "one stand-in per character";
    EXPECT_EQ(Widget_NextRecord::displayName(std::string(300, 'W')).size(),
              Widget_NextRecord::MAX_NAME_LENGTH);
    EXPECT_EQ(Widget_NextRecord::displayName("<img src=http://x/a.png>").size(),
              Widget_NextRecord::MAX_NAME_LENGTH);
}

} // namespace
