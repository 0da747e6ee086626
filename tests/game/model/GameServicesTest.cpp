/*
 * Tests GameServices, the bundle of service pointers that the game reads, against real local
 * services. The fixture owns a supported and an unsupported instance of both the games service and
 * the ad network; a test either fills a GameServices by hand or takes the one that a Main makes
 * from them. Sign-in and sign-out are followed by a tick before their result is checked. The last
 * two tests follow the static Game::SERVICES and the planets' folder strings through the life and
 * end of a Main.
 */
#include "game/model/GameServices.h"

#include "game/model/stage/APlanetAssetModel.h"
#include "game/view/Game.h"
#include "game/view/Main.h"
#include "support/LogCapture.h"
#include "support/NoWindow.h"
#include "support/Settings.h"
#include "support/TempDir.h"

#include "platform/AdNetwork.h"
#include "platform/GamesService.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using support::shippedSettings;

/// The services the shell hands the game, over real local services.
struct GameServicesTest : ::testing::Test {
    // Stands before the two games services because both take its path, and members are built in
    // declaration order. Destruction runs the other way, so the folder outlives them.
    support::TempDir save{"ostrevane-game-services"};
    platform::Runtime runtime;
    platform::GamesService games{shippedSettings(), save.path(), true};
    platform::GamesService unsupportedGames{shippedSettings(), save.path(), false};
    platform::AdNetwork ads{shippedSettings(), true};
    platform::AdNetwork unsupportedAds{shippedSettings(), false};
    support::NoWindow window;

    void SetUp() override { platform::Settings::setCurrent(shippedSettings()); }
    // Game::SERVICES is static, while the services it leads to are members of this fixture;
    // emptying it here keeps the next test from seeing pointers to destroyed objects.
    void TearDown() override { Game::handInServices(nullptr); }

    // The ASSERT returns from this helper only: a failed sign-in is recorded, but the calling test
    // runs on.
    void signIn() {
        games.signIn();
        games.tick();
        ASSERT_TRUE(games.isSignedIn());
    }
    Main shell() { return Main(Main::Services{&runtime, &games, &ads, &shippedSettings(), &window, "/x"}); }
};

TEST_F(GameServicesTest, OneSettingLookupForEveryCaller) {
    // The shell's settings, or the program's where none were handed in; the value itself, no copy.
    for (const platform::Settings* settings :
         {&shippedSettings(), static_cast<const platform::Settings*>(nullptr)}) {
        // With a null pointer the expected source is Settings::current(), which SetUp filled from
        // the same shipped settings.
        const platform::Settings& read = settings ? *settings : platform::Settings::current();
        const std::string& id = read.get("LEADERBOARD_ENDLESS");
        GameServices s;
        s.settings = settings;
        support::LogCapture log;
        EXPECT_EQ(s.setting("LEADERBOARD_ENDLESS", "Rankings"), &id);
        EXPECT_EQ(s.settingOrEmpty("LEADERBOARD_ENDLESS", "Rankings"), id);
        EXPECT_TRUE(log.lines.empty());
    }
    // A key the settings lack: nothing, and one line naming the caller and the key.
    GameServices s;
    s.settings = &shippedSettings();
    support::LogCapture log;
    EXPECT_EQ(s.setting("NO_SUCH_SETTING", "Rankings"), nullptr);
    EXPECT_EQ(s.settingOrEmpty("NO_SUCH_SETTING", "GameOver"), "");
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("Rankings: "), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("GameOver: "), std::string::npos) << log.lines[1];
    EXPECT_EQ(log.count("NO_SUCH_SETTING"), 2u);
}

TEST_F(GameServicesTest, ServicesAnswerOnlyWhenTheyCanServe) {
    struct Case {
        const char* what;
        platform::GamesService* games;
        platform::AdNetwork* ads;
        bool signedIn, supportedGames, supportedAds;
    };
    // Must come before the table runs, since its second row expects a signed-in service.
    signIn();
    const Case cases[] = {
        {"no shell", nullptr, nullptr, false, false, false},
        {"supported and signed in", &games, &ads, true, true, true},
        {"unsupported", &unsupportedGames, &unsupportedAds, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameServices s;
        s.games = c.games;
        s.ads = c.ads;
        EXPECT_EQ(s.signedInGames() != nullptr, c.signedIn);
        EXPECT_EQ(s.supportedGames() != nullptr, c.supportedGames);
        EXPECT_EQ(s.supportedAds() != nullptr, c.supportedAds);
    }
    // Signing out takes away signedInGames() but leaves supportedGames(): support and sign-in are
    // separate conditions.
    GameServices s;
    s.games = &games;
    games.signOut();
    games.tick();
    EXPECT_NE(s.supportedGames(), nullptr);
    EXPECT_EQ(s.signedInGames(), nullptr) << "signed out";

    EXPECT_FALSE(s.hasTouchScreen()) << "no runtime";
    s.runtime = &runtime;
    runtime.setTouchScreen(true);
    EXPECT_TRUE(s.hasTouchScreen());
}

TEST_F(GameServicesTest, AchievementsUnlockOnlyWhileSignedIn) {
    GameServices s;
    s.games = &games;
    s.settings = &shippedSettings();
    const std::string& id = shippedSettings().get("ACHIEVEMENT_ANCIENT_SHIP");
    s.unlockAchievement("ACHIEVEMENT_ANCIENT_SHIP", "Reveal");
    EXPECT_FALSE(games.isAchievementUnlocked(id)) << "not signed in";
    signIn();
    {
        support::LogCapture log;
        // Asked while signed in, so the missing id is the only thing that stops the unlock.
        s.unlockAchievement("ACHIEVEMENT_NO_SUCH", "Reveal");
        EXPECT_EQ(log.count("Reveal: "), 1u) << "a missing id costs the achievement, never the run";
    }
    s.unlockAchievement("ACHIEVEMENT_ANCIENT_SHIP", "Reveal");
    EXPECT_TRUE(games.isAchievementUnlocked(id));
}

TEST_F(GameServicesTest, TheShellHandsInAndTakesBackItsOwn) {
    Main first = shell();
    EXPECT_EQ(first.gameServices()->games, &games);
    EXPECT_EQ(first.gameServices()->installDir, "/x");
    Game::handInServices(first.gameServices());
    EXPECT_EQ(&Game::services(), first.gameServices().get());
    EXPECT_EQ(APlanetAssetModel::shellInstallDir, "/x") << "the planets' art reads the shell's folder";
    // The override wins over the shell's folder while it is not empty. It is static, so it has to
    // be cleared again for the tests that follow.
    APlanetAssetModel::installDirOverride = "/tests";
    EXPECT_EQ(APlanetAssetModel::installDir(), "/tests");
    APlanetAssetModel::installDirOverride.clear();
    EXPECT_EQ(APlanetAssetModel::installDir(), "/x");
    { Main other = shell(); }
    EXPECT_EQ(Game::SERVICES, first.gameServices()) << "another shell's end takes back only its own";
}

TEST_F(GameServicesTest, AShellsEndLeavesNoServices) {
    {
        // The destructor runs at the closing brace and must clear both Game::SERVICES and the
        // planets' folder. Game::services() still answers afterwards, with an object whose
        // pointers are null.
        Main gone = shell();
        Game::handInServices(gone.gameServices());
    }
    EXPECT_EQ(Game::SERVICES, nullptr);
    EXPECT_EQ(Game::services().games, nullptr);
    EXPECT_TRUE(APlanetAssetModel::shellInstallDir.empty());
}

} // namespace
