#include "platform/GamesService.h"

#include "support/LogCapture.h"
#include "support/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

using namespace platform;
using support::LogCapture;
using support::shippedSettings;
using support::TempDir;

namespace {

struct GamesServiceTest : ::testing::Test {
    TempDir dir;
    const Settings& settings = shippedSettings();
    const std::string campaign = settings.get("LEADERBOARD_CAMPAIGN");
    const std::string endless = settings.get("LEADERBOARD_ENDLESS");
    std::unique_ptr<GamesService> service = std::make_unique<GamesService>(settings, dir.path(), true);
    std::vector<std::string> events;

    void listen() {
        service->signedIn.add([this] { events.push_back("signedIn"); });
        service->signInFailed.add([this] { events.push_back("signInFailed"); });
        service->signedOut.add([this] { events.push_back("signedOut"); });
        service->scoreSubmitted.add(
            [this](const ScoreSubmission& s) { events.push_back("submitted " + std::to_string(s.score)); });
        service->scoreSubmitFailed.add([this](const ScoreSubmission& s) {
            events.push_back("submitFailed " + std::to_string(s.score));
        });
        service->scoresLoaded.add(
            [this](const LeaderboardScores& s) { events.push_back("loaded " + s.leaderboardId); });
        service->scoresLoadFailed.add(
            [this](const std::string& id) { events.push_back("loadFailed " + id); });
    }
    void signIn() {
        service->signIn();
        service->tick();
        ASSERT_TRUE(service->isSignedIn());
    }
    LeaderboardScores load(const std::string& id) {
        LeaderboardScores got;
        auto listener = service->scoresLoaded.add([&](const LeaderboardScores& s) { got = s; });
        service->loadScores(id);
        service->tick();
        service->scoresLoaded.remove(listener);
        return got;
    }
};

} // namespace

TEST_F(GamesServiceTest, SignInReportsInTheNextFrameNotInTheCall) {
    listen();
    service->create();
    service->signIn();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(service->isSignedIn());
    EXPECT_EQ(service->currentPlayerId(), "");
    service->tick();
    EXPECT_EQ(events, std::vector<std::string>{"signedIn"});
    EXPECT_TRUE(service->isSignedIn());
    EXPECT_EQ(service->currentPlayerId(), GamesService::kPlayerId);
    service->signOut();
    service->tick();
    EXPECT_FALSE(service->isSignedIn());
    service->setSignInFails(true);
    service->signIn();
    service->tick();
    EXPECT_EQ(events, (std::vector<std::string>{"signedIn", "signedOut", "signInFailed"}));
    EXPECT_FALSE(service->isSignedIn());
}

TEST_F(GamesServiceTest, LoadMergesHouseScoresWithThePlayersBest) {
    signIn();
    auto before = load(campaign);
    const auto& house = settings.houseScores("LEADERBOARD_CAMPAIGN");
    ASSERT_EQ(before.entries.size(), house.size()) << "no best yet: the player is not on the board";
    EXPECT_EQ(before.leaderboardId, campaign);

    const int tie = house[3].score;
    service->submitScore(campaign, tie);
    service->tick();
    auto after = load(campaign);
    ASSERT_EQ(after.entries.size(), house.size() + 1);
    for (std::size_t i = 0; i < after.entries.size(); ++i) {
        EXPECT_EQ(after.entries[i].rank, static_cast<int>(i) + 1);
        if (i > 0) {
            EXPECT_GE(after.entries[i - 1].score, after.entries[i].score);
        }
    }
    // A tie stays below the house score it matches.
    EXPECT_EQ(after.entries[4].playerId, GamesService::kPlayerId);
    EXPECT_EQ(after.entries[4].name, GamesService::kPlayerName);
    EXPECT_EQ(after.entries[3].playerId, house[3].playerId);
    EXPECT_TRUE(load(endless).entries.size() == settings.houseScores("LEADERBOARD_ENDLESS").size())
        << "boards are separate";
}

TEST_F(GamesServiceTest, BestScoreIsKeptAcrossLaunchesAndNeverLowered) {
    signIn();
    for (int score : {500, 300, 900, 899})
        service->submitScore(endless, score);
    EXPECT_EQ(service->playerBest(endless), 900);
    EXPECT_EQ(service->playerBest(campaign), std::nullopt);
    service->unlockAchievement(settings.get("ACHIEVEMENT_FIRST_JACKPOT"));
    service = std::make_unique<GamesService>(settings, dir.path(), true);
    EXPECT_EQ(service->playerBest(endless), 900);
    EXPECT_TRUE(service->isAchievementUnlocked(settings.get("ACHIEVEMENT_FIRST_JACKPOT")));
    EXPECT_FALSE(service->isAchievementUnlocked(settings.get("ACHIEVEMENT_SHOOTER")));
}

TEST_F(GamesServiceTest, RefusedCallsSendTheirFailureEventsLater) {
    listen();
    service->submitScore(campaign, 10); // not signed in
    service->loadScores(campaign);
    EXPECT_TRUE(events.empty());
    service->tick();
    EXPECT_EQ(events, (std::vector<std::string>{"submitFailed 10", "loadFailed " + campaign}));
    EXPECT_EQ(service->playerBest(campaign), std::nullopt);
    events.clear();
    signIn();
    LogCapture log;
    service->loadScores("no-such-board");
    service->submitScore("no-such-board", 5);
    service->unlockAchievement("no-such-achievement");
    service->tick();
    EXPECT_EQ(events, (std::vector<std::string>{"signedIn", "loadFailed no-such-board", "submitFailed 5"}));
    EXPECT_EQ(log.count("no-such"), 3u);
}

TEST_F(GamesServiceTest, EveryLoadReachesEveryListener) {
    signIn();
    int a = 0, b = 0;
    service->scoresLoaded.add([&](const LeaderboardScores&) { ++a; });
    service->scoresLoaded.add([&](const LeaderboardScores&) { ++b; });
    service->loadScores(campaign);
    service->loadScores(endless);
    service->tick();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
}

TEST(GamesServiceUnsupported, AnswersNoAndKeepsNoFile) {
    TempDir dir;
    GamesService service(shippedSettings(), dir.path(), false);
    int events = 0;
    service.signedIn.add([&] { ++events; });
    service.signInFailed.add([&] { ++events; });
    service.scoresLoadFailed.add([&](const std::string&) { ++events; });
    service.signIn();
    service.loadScores(shippedSettings().get("LEADERBOARD_CAMPAIGN"));
    service.submitScore(shippedSettings().get("LEADERBOARD_CAMPAIGN"), 5);
    for (int i = 0; i < 5; ++i)
        service.tick();
    EXPECT_FALSE(service.isSupported());
    EXPECT_FALSE(service.isSignedIn());
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(GamesServiceNames, OutsideNamesBecomeShortPlainText) {
    struct Case {
        std::string raw, clean;
    };
    const std::vector<Case> cases = {
        {"NOVA", "NOVA"},
        {"  two  words ", "two  words"},
        {"line\nbreak\r\n\ttab", "line break tab"},
        {std::string("nul\0byte", 8), "nul byte"},
        {"\x1b[31mred", "[31mred"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        {"bad\xff\xfeutf", "bad??utf"},
        {"cut\xe2\x82", "cut??"},
        {std::string(100, 'x'), std::string(GamesService::kMaxNameLength, 'x')},
        {"\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85"
         "\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85"
         "\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85\xe2\x98\x85"
         "\xe2\x98\x85\xe2\x98\x85",
         [] {
             std::string s;
             for (std::size_t i = 0; i < GamesService::kMaxNameLength; ++i)
                 s += "\xe2\x98\x85";
             return s;
         }()},
        {"", "PLAYER"},
        {"\n\n", "PLAYER"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GamesService::cleanName(c.raw), c.clean) << c.raw;
}

TEST_F(GamesServiceTest, EveryPlayerHasAnAvatarOfItsOwnAndOneNameOneAvatarOnBothBoards) {
    signIn();
    service->submitScore(campaign, 100);
    service->submitScore(endless, 100);
    service->tick();
    std::map<std::string, std::string> avatarOfName;
    std::set<std::string> avatars;
    for (const std::string& board : {campaign, endless})
        for (const auto& e : load(board).entries) {
            SCOPED_TRACE(board + " " + e.name);
            ASSERT_FALSE(e.avatarUrl.empty());
            auto [it, fresh] = avatarOfName.emplace(e.name, e.avatarUrl);
            EXPECT_EQ(it->second, e.avatarUrl) << "a name keeps its picture from board to board";
            if (fresh) {
                EXPECT_TRUE(avatars.insert(e.avatarUrl).second) << "two players share a picture";
            }
            // The generated art holds a picture at every address handed out.
            EXPECT_TRUE(
                std::filesystem::is_directory(std::filesystem::path(OSTREVANE_INSTALL_DIR) / e.avatarUrl));
        }
    EXPECT_EQ(avatarOfName.at(GamesService::kPlayerName), GamesService::playerAvatar());
}
