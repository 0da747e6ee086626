// The next-record widget against the local games service: the target it finds, the progress,
// the celebration and the next target, the king, the endless board, and names as outside input.
#include "game/view/game/Widget_NextRecord.h"

#include "game/view/Game.h"
#include "support/GameWorld.h"
#include "support/LogCapture.h"
#include "support/Settings.h"
#include "support/TempDir.h"
#include "support/Units.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/model/stage/APlanetAssetModel.h"

#include "engine/assets/AssetManager.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/null/NullAudioBackend.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <thread>

namespace {

using ML = ModelLocator;
using SOM = SharedObjectModel;
using World = support::GameWorld;
namespace fs = std::filesystem;

// Runs a Widget_NextRecord in a menu world with a local games service, whose answers arrive only
// as the world is stepped. The usual path is to sign in with a best score, call reset to request
// the board that Game::state selects, step, and read the name and score shown. A record then goes
// through ModelLocator's score and newRecord, which submits, saves and celebrates before the next
// target loads. A derived fixture repeats this with avatar files it can damage.
class NextRecordWidget : public ::testing::Test {
protected:
    NextRecordWidget() {
        // The members are built before this body runs, so the world already exists and this state
        // is the one in force when the widget is made.
        Game::state = ML::APP_STATE_EARTH;
        widget = std::make_shared<Widget_NextRecord>();
        world.root->addChild(widget);
    }
    // A best of 0 submits nothing and leaves the player off the board. A failed ASSERT here
    // returns from this helper only; the calling test goes on.
    void signInWithBest(const char* board, int best) {
        world.games.signIn();
        // Signing in completes during the step, not in the call, and the score needs its own step
        // below.
        world.step(0.05);
        ASSERT_TRUE(world.games.isSignedIn());
        if (best > 0) {
            world.games.submitScore(support::shippedSettings().get(board), best);
            world.step(0.05);
        }
    }
    // Declared before the widget, so it is destroyed after the fixture's own pointer to the widget
    // is released.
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
    // Goes up once a target is known; newRecord, resetVars and the king's rank leave it down.
    EXPECT_TRUE(widget->isChecking);
}

// Once a target is shown, reset keeps it, even when the state has moved to the shop or another
// planet in between.
TEST_F(NextRecordWidget, AShownTargetSurvivesLaterResets) {
    signInWithBest("LEADERBOARD_CAMPAIGN", 2000);
    widget->reset();
    world.step(0.1);
    Game::state = ML::APP_STATE_SHOP;
    widget->reset();
    Game::state = ML::APP_STATE_MARS;
    widget->reset();
    // Gives a load started by the resets time to answer, so a replaced target would show up here.
    world.step(0.1);
    EXPECT_EQ(widget->nameText(), "DRACO");
    EXPECT_EQ(widget->nextScore, 5000);
}

TEST_F(NextRecordWidget, TheTargetsAvatarStandsUnderItsNameAndATouchOnItCollapses) {
    signInWithBest("LEADERBOARD_CAMPAIGN", 2000);
    widget->reset();
    // The picture can come frames after the name, so the loop waits for it but gives up after 30
    // frames.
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
    // 6000 passes DRACO's 5000, so the celebration starts and a new target is due after it.
    widget->newRecord();
    world.step(1.6);
    EXPECT_FALSE(widget->isRecordAnimation());
    EXPECT_NE(widget->nameText(), "DRACO");
}

// The accepted form is "avatars", one lower-case folder name and "1x". The refused rows include a
// step to the parent folder, an absolute path, a capital letter, another scale, a missing folder
// name and a web address.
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
    // Without a target there is nothing to be a percentage of, so the call leaves the text empty.
    widget->updatePercentage(40);
    EXPECT_EQ(widget->progressText(), "") << "no target yet";
    signInWithBest("LEADERBOARD_CAMPAIGN", 2000);
    widget->reset();
    world.step(0.1);
    // Neither NaN nor infinity has a whole number to print. Both are dropped without disturbing
    // the widget, as the 100 that follows is shown normally.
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
    // The score has to be in place before newRecord, which takes it from there for both the
    // service and the save.
    ML::score = 5200;
    widget->newRecord();
    EXPECT_TRUE(widget->isRecordAnimation());
    EXPECT_FALSE(widget->isChecking);
    widget->newRecord(); // ignored during the celebration
    // 104 is 5200 against the old target of 5000.
    widget->updatePercentage(104);
    EXPECT_EQ(widget->progressText(), "") << "ignored during the celebration";
    world.step(0.1);
    // A missing score turns into -1 and fails the comparison instead of throwing.
    EXPECT_EQ(world.games.playerBest(support::shippedSettings().get("LEADERBOARD_CAMPAIGN")).value_or(-1),
              5200);
    EXPECT_EQ(SOM::store().getInt("SCORE").value_or(-1), 5200);
    // Together with the step above this makes 1.6 seconds, enough for the celebration to end and
    // the new board to arrive.
    world.step(1.5);
    EXPECT_FALSE(widget->isRecordAnimation());
    // Now at 5200 the player sits below CYGNUS 8000; ATLAS 12500 is the first two places up.
    EXPECT_EQ(widget->nameText(), "ATLAS");
    EXPECT_EQ(widget->nextScore, 12500);
}

TEST_F(NextRecordWidget, ThePlayerOfRankOneIsKing) {
    // 50000 puts the player at the top of the house board, where nobody is left to beat.
    signInWithBest("LEADERBOARD_CAMPAIGN", 50000);
    widget->reset();
    world.step(0.1);
    EXPECT_EQ(widget->nameText(), "KING OF THE SOLAR SYSTEM");
    EXPECT_EQ(widget->nextScore, 0);
    EXPECT_FALSE(widget->isChecking);
    // The king's title fills the name but is no target, so progress stays blank as it does before
    // a board has loaded.
    widget->updatePercentage(50);
    EXPECT_EQ(widget->progressText(), "");
}

TEST_F(NextRecordWidget, TheEndlessModeUsesTheEndlessBoard) {
    signInWithBest("LEADERBOARD_ENDLESS", 1000);
    // The fixture starts in the campaign, so the state must change before reset, which chooses the
    // board by it.
    Game::state = ML::APP_STATE_ENDLESS;
    widget->reset();
    world.step(0.1);
    // Endless: ... CYGNUS 2800, PAVO 1600, the player 1000: CYGNUS.
    EXPECT_EQ(widget->nameText(), "CYGNUS");
    // 3000 passes CYGNUS's 2800, and newRecord must follow the same state to pick both the board
    // and the save key.
    ML::score = 3000;
    widget->newRecord();
    world.step(0.1);
    EXPECT_EQ(world.games.playerBest(support::shippedSettings().get("LEADERBOARD_ENDLESS")).value_or(-1),
              3000);
    EXPECT_EQ(SOM::store().getInt("SCORE_ENDLESS").value_or(-1), 3000);
    // The campaign board must have no score at all, which shows that the record went to one board
    // only.
    EXPECT_FALSE(world.games.playerBest(support::shippedSettings().get("LEADERBOARD_CAMPAIGN")).has_value());
}

// An absent player's position is -1, and getNextPlayerIndex would turn that into 0, the top entry.
// The empty name shows that the widget does not take that entry as its target.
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
    // Called while the celebration still has its follow-up load ahead, so that pending step must
    // be cancelled along with the target.
    widget->resetVars(); // the main menu comes while the celebration runs
    EXPECT_EQ(widget->nextScore, 0);
    EXPECT_FALSE(widget->isChecking);
    world.games.loadScores(support::shippedSettings().get("LEADERBOARD_CAMPAIGN")); // someone else's load
    // Longer than the 1.6 seconds in which a celebration ends and loads, so a leftover callback
    // would have fired by now.
    world.step(2.0);
    EXPECT_EQ(widget->nextScore, 0) << "neither the load nor the cut-off celebration set a target";
    EXPECT_FALSE(widget->isRecordAnimation());
}

/// The widget reading its avatars from an install folder of the test's own, a copy of the
/// generated one's pictures, which a test may damage or take away.
class NextRecordAvatarFiles : public NextRecordWidget {
protected:
    NextRecordAvatarFiles() {
        fs::copy(fs::path(OSTREVANE_INSTALL_DIR) / "avatars", install / "avatars",
                 fs::copy_options::recursive);
        // The base class has already made its widget at this point, so the folder must be looked
        // up when pictures are read, not when the widget is built.
        APlanetAssetModel::installDirOverride = install.path();
    }
    ~NextRecordAvatarFiles() override {
        // Both settings are static and outlive the fixture. Resetting them here also covers a case
        // cut short by an exception, and keeps later tests off the temporary folder.
        APlanetAssetModel::installDirOverride.clear();
        engine::AssetManager::setDefaultPictures(engine::AssetManager::Pictures::WaitInStep);
    }
    /// The avatar folder of a house player on the campaign board.
    std::string addressOf(const std::string& name) {
        for (const auto& e :
             world.games.scoresOf(support::shippedSettings().get("LEADERBOARD_CAMPAIGN")).entries)
            if (e.name == name)
                return e.avatarUrl;
        // An empty result means no such player on the board; the caller asserts against it before
        // building a path.
        return {};
    }
    /// Frames until the widget shows an avatar (at most half a second).
    engine::Image* waitForAvatar() {
        for (int i = 0; i < 30 && !widget->avatar(); ++i)
            world.frame();
        // Null when the frames ran out, so callers must check it before use.
        return widget->avatar();
    }
    support::TempDir install{"ostrevane-avatars"};
};

TEST_F(NextRecordAvatarFiles, TheTargetsOfALevelShowPicturesReadAsItsFirstAnswerCame) {
    signInWithBest("LEADERBOARD_CAMPAIGN", 2000);
    // Opened before the reset so that a failed read during loading is caught too.
    support::LogCapture log;
    widget->reset(); // a level's start
    engine::Image* draco = waitForAvatar();
    ASSERT_TRUE(draco);
    // Kept for the comparison below: a widget that went on showing DRACO's picture would otherwise
    // pass as having ATLAS's.
    const auto dracoPicture = draco->texture();
    // Play: no avatar file can be read from now on. The record passed brings ATLAS up, whose
    // picture was read with DRACO's, before play.
    fs::remove_all(install / "avatars");
    ML::score = 6000;
    widget->newRecord();
    world.step(1.6);
    ASSERT_EQ(widget->nameText(), "ATLAS");
    engine::Image* atlas = waitForAvatar();
    ASSERT_TRUE(atlas) << "the picture read before play is shown without its file";
    EXPECT_NE(atlas->texture(), dracoPicture);
    EXPECT_NEAR(atlas->width(), support::u(200), 0.5);
    EXPECT_NEAR(atlas->y(), support::u(50), 0.5);
    EXPECT_EQ(log.count("no avatar"), 0u);
}

TEST_F(NextRecordAvatarFiles, AMissingOrDamagedPictureLeavesTheWidgetWithoutOneAndOneLogLine) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder)> spoil;
        engine::AssetManager::Pictures pictures = engine::AssetManager::Pictures::WaitInStep;
    };
    const auto overwrite = [](const fs::path& file, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the widget can read it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    };
    const auto headerOnly = [](const fs::path& png) {
        std::ifstream in(png, std::ios::binary);
        // In a PNG the 8-byte signature and the 25-byte IHDR chunk make 33 bytes, so the
        // dimensions survive and the image data is gone.
        std::string head(33, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        // Closed before the same path is opened again and truncated; the header is already in
        // memory.
        in.close();
        std::ofstream(png, std::ios::binary | std::ios::trunc) << head; // a size, then no pixels
    };
    const Case cases[] = {
        {"no folder", [](const fs::path& folder) { fs::remove_all(folder); }},
        {"not a picture",
         [&](const fs::path& folder) { overwrite(folder / "atlas-0.png", "not a picture"); }},
        {"no picture", [](const fs::path& folder) { fs::remove(folder / "atlas-0.png"); }},
        {"a broken atlas",
         [&](const fs::path& folder) { overwrite(folder / "atlas-0.xml", "<TextureAtlas"); }},
        {"pixels cut off, loaded as the game loads",
         [&](const fs::path& folder) { headerOnly(folder / "atlas-0.png"); },
         engine::AssetManager::Pictures::WaitOverFrames},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is a launch of its own: its widget has read no picture yet.
        widget->removeFromParent();
        widget = std::make_shared<Widget_NextRecord>();
        world.root->addChild(widget);
        // Undoes the previous case's damage. The folder has to go first, because a copy without an
        // overwrite option fails on files that already exist.
        fs::remove_all(install / "avatars");
        fs::copy(fs::path(OSTREVANE_INSTALL_DIR) / "avatars", install / "avatars",
                 fs::copy_options::recursive);
        const std::string address = addressOf("DRACO");
        ASSERT_FALSE(address.empty());
        // The damage must be done before reset, since a picture already read would be shown
        // without its file.
        c.spoil(install / address);
        engine::AssetManager::setDefaultPictures(c.pictures);
        // The world is shared by the cases, so only the first one signs in and submits the score.
        if (!world.games.isSignedIn())
            signInWithBest("LEADERBOARD_CAMPAIGN", 2000);
        support::LogCapture log;
        widget->reset();
        world.step(0.5); // no frame throws
        // A picture decoded on the loader's thread is found damaged when that thread is done.
        const std::string line = "no avatar from \"" + address + "\"";
        // The loader's thread runs in real time, not on the world's clock, so each round sleeps a
        // millisecond and then runs a frame to pick up the result. It stops at the first matching
        // line, or after 3000 rounds.
        for (int i = 0; i < 3000 && log.count(line) == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            world.frame();
        }
        EXPECT_EQ(widget->nameText(), "DRACO");
        EXPECT_FALSE(widget->avatar()) << "the default look";
        // The name is still shown, and the failure is reported once, not on every frame.
        EXPECT_EQ(log.count(line), 1u);
        engine::AssetManager::setDefaultPictures(engine::AssetManager::Pictures::WaitInStep);
    }
}

TEST(NextRecordNames, AreDrawnAsCleanShortText) {
    EXPECT_EQ(Widget_NextRecord::displayName("NOVA"), "NOVA");
    // The literal is split because a hex escape takes as many hex digits as follow, and the "c"
    // would become part of it. The two control characters and the newline are dropped.
    EXPECT_EQ(Widget_NextRecord::displayName("ab\x01\x7F"
                                             "c\n"),
              "abc");
    // The last two bytes are one UTF-8 character, so they give one question mark, not two.
    EXPECT_EQ(Widget_NextRecord::displayName("Zo\xC3\xAB"), "Zo?") << "one stand-in per character";
    EXPECT_EQ(Widget_NextRecord::displayName(std::string(300, 'W')).size(),
              Widget_NextRecord::MAX_NAME_LENGTH);
    // This text has 24 characters, so the check holds only while MAX_NAME_LENGTH is no more than
    // that.
    EXPECT_EQ(Widget_NextRecord::displayName("<img src=http://x/a.png>").size(),
              Widget_NextRecord::MAX_NAME_LENGTH);
}

} // namespace
