/*
 * Checks a games service that answers through signals: calls such as signIn, loadScores and
 * submitScore queue their result, and the next tick delivers it to the listeners. Boards are the
 * house scores from the settings merged with the player's best, which is kept in a key-value store
 * in the save folder. The fixture gives each test a folder of its own, and a test plays a new
 * launch by building a second service over that folder. Later tests compare delivered answers with
 * ones built anew and count the heap allocations of steady play.
 */
#include "platform/GamesService.h"

#include "support/AllocationCount.h"
#include "support/LogCapture.h"
#include "support/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

using namespace platform;
using support::LogCapture;
using support::shippedSettings;
using support::TempDir;

namespace {

// Members are initialised in order, so the folder and the settings must stay above the service
// that is built from them. The service sits behind a pointer so that a test can replace it while
// the folder, and what is stored there, remains.
struct GamesServiceTest : ::testing::Test {
    TempDir dir;
    const Settings& settings = shippedSettings();
    const std::string campaign = settings.get("LEADERBOARD_CAMPAIGN");
    const std::string endless = settings.get("LEADERBOARD_ENDLESS");
    std::unique_ptr<GamesService> service = std::make_unique<GamesService>(settings, dir.path(), true);
    std::vector<std::string> events;

    // Records each signal as a short text, so that one vector shows both what was sent and in
    // which order. The listeners belong to the current service object; a test that replaces the
    // service has to attach its listeners again.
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
    // Sign-in takes effect in the tick, so both calls are needed. A failed ASSERT leaves this
    // helper only, and the calling test runs on.
    void signIn() {
        service->signIn();
        service->tick();
        ASSERT_TRUE(service->isSignedIn());
    }
    // Turns a queued load into a plain call: listen, ask, tick, return a copy. A refused load
    // leaves the result default-constructed, with no entries. The tick also delivers whatever else
    // was waiting.
    LeaderboardScores load(const std::string& id) {
        LeaderboardScores got;
        auto listener = service->scoresLoaded.add([&](const LeaderboardScores& s) { got = s; });
        service->loadScores(id);
        service->tick();
        // The listener refers to the local result, so it must be gone before this function
        // returns.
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
    // Signing in has to start from the signed-out state, or the final check could not tell a
    // failed attempt from the earlier session.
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

    // A score equal to the fourth house row must put the player fifth: index 4, rank 5. This holds
    // while the shipped table is sorted from high to low and its fifth row scores less than its
    // fourth.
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
    // The best goes 500, 500, 900, 900. No tick follows, so the best must be stored by the call
    // itself; only the events wait for the next frame.
    for (int score : {500, 300, 900, 899})
        service->submitScore(endless, score);
    EXPECT_EQ(service->playerBest(endless), 900);
    EXPECT_EQ(service->playerBest(campaign), std::nullopt);
    service->unlockAchievement(settings.get("ACHIEVEMENT_FIRST_JACKPOT"));
    // The new service is built before the assignment destroys the old one. The stored best and the
    // achievement must therefore be found while the first service still exists, not just after it
    // has closed.
    service = std::make_unique<GamesService>(settings, dir.path(), true);
    EXPECT_EQ(service->playerBest(endless), 900);
    EXPECT_TRUE(service->isAchievementUnlocked(settings.get("ACHIEVEMENT_FIRST_JACKPOT")));
    EXPECT_FALSE(service->isAchievementUnlocked(settings.get("ACHIEVEMENT_SHOOTER")));
}

// The player's best as the store holds it: a negative value is no score (no submission stores
// one). It reads as absent, with one log line for the key, and the next submission replaces it.
// Zero is a score.
TEST_F(GamesServiceTest, ANegativeStoredBestReadsAsAbsentWithOneLogLine) {
    // One stored number, the best it should read as, and the log lines it should cause.
    struct Case {
        std::int32_t stored;
        std::optional<int> best;
        std::size_t logLines;
    };
    // The lowest 32-bit value is written as -2147483647 - 1 because 2147483648 does not fit an
    // int, so negating it would give a wider type.
    for (const Case& c :
         {Case{-5, std::nullopt, 1}, Case{-2147483647 - 1, std::nullopt, 1}, Case{0, 0, 0}, Case{7, 7, 0}}) {
        SCOPED_TRACE(c.stored);
        // The service goes first, so that it does not hold the store while the test writes into it
        // directly.
        service.reset();
        {
            // The inner block closes this store before the next service opens the same file. The
            // key is "best:" followed by the board's id.
            KeyValueStore store(dir.path(), GamesService::kStoreName);
            ASSERT_TRUE(store.set("best:" + campaign, c.stored));
        }
        // Capture starts before the service is built, so a line logged while it loads is counted
        // too.
        LogCapture log;
        service = std::make_unique<GamesService>(settings, dir.path(), true);
        signIn();
        EXPECT_EQ(service->playerBest(campaign), c.best);
        const auto board = load(campaign);
        const auto& house = settings.houseScores("LEADERBOARD_CAMPAIGN");
        // An absent best adds no row: -5 gives the house rows alone, while 0 and 7 give one more.
        ASSERT_EQ(board.entries.size(), house.size() + (c.best ? 1 : 0));
        EXPECT_EQ(service->scoresOf(campaign), board);
        EXPECT_EQ(service->playerBest(campaign), c.best);
        // The best has been asked for in several ways by now, and a bad value must still have
        // produced a single line.
        EXPECT_EQ(log.count("\"best:" + campaign + "\" holds " + std::to_string(c.stored) + ", not a score"),
                  c.logLines);
        service->submitScore(campaign, 3);
        // Stored -5 counts as absent and gives 3, stored 0 gives 3, and stored 7 stays 7.
        EXPECT_EQ(service->playerBest(campaign), std::max(3, c.best.value_or(3)));
    }
}

TEST_F(GamesServiceTest, RefusedCallsSendTheirFailureEventsLater) {
    listen();
    service->submitScore(campaign, 10); // not signed in
    service->loadScores(campaign);
    EXPECT_TRUE(events.empty());
    service->tick();
    // Failures arrive in the order of the calls, and the refused score was not kept as a best.
    EXPECT_EQ(events, (std::vector<std::string>{"submitFailed 10", "loadFailed " + campaign}));
    EXPECT_EQ(service->playerBest(campaign), std::nullopt);
    events.clear();
    // The listeners are still attached, which is why "signedIn" leads the next list of events.
    signIn();
    LogCapture log;
    service->loadScores("no-such-board");
    service->submitScore("no-such-board", 5);
    // An unknown achievement has no event in the list below; its log line is the third of the
    // three counted.
    service->unlockAchievement("no-such-achievement");
    service->tick();
    EXPECT_EQ(events, (std::vector<std::string>{"signedIn", "loadFailed no-such-board", "submitFailed 5"}));
    EXPECT_EQ(log.count("no-such"), 3u);
}

// Two loads wait for the same tick, and each is sent to both listeners. Were one request to
// replace the other, the counts would be 1 instead of 2.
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

// The last constructor argument turns the service off. Requests are then neither answered nor
// refused: the listeners attached here hear nothing, and not even an empty store file appears in
// the folder.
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
    // Several ticks, so that an answer arriving later than the next frame would be caught as well.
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
    // Outer spaces are trimmed and inner ones kept. A run of control characters becomes one space,
    // so "\r\n\t" turns into a single one, and an escape at the start is trimmed away while the
    // text after it stays. Each byte that is not valid UTF-8 becomes one question mark. The string
    // with a zero byte is given its length, 8, because construction from a plain literal would
    // stop at the zero. A name with nothing left becomes "PLAYER".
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
             // The length limit counts characters, not bytes. The input is 26 characters of three
             // bytes each, and the result must hold kMaxNameLength whole ones, with no sequence
             // cut in the middle.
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
    // The loop runs over a member of the temporary that load returns; binding to the member keeps
    // the whole result alive until the loop ends.
    for (const std::string& board : {campaign, endless})
        for (const auto& e : load(board).entries) {
            SCOPED_TRACE(board + " " + e.name);
            ASSERT_FALSE(e.avatarUrl.empty());
            // emplace leaves an existing entry alone, so a name met again yields the picture it
            // had first. Only a new name goes on to the check that its picture is not yet taken.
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

namespace {

/// The shipped settings with house tables of a test's own.
Settings withHouseScores(const nlohmann::json& tables) {
    std::ifstream in(std::filesystem::path(OSTREVANE_SOURCE_DIR) / "platform/data/settings.json");
    nlohmann::json root = nlohmann::json::parse(in);
    // Only the house tables are replaced. Board ids, achievements and the other entries stay as
    // shipped, so tests can look them up by the same setting names.
    root["HOUSE_SCORES"] = tables;
    return Settings::parse(root.dump(), "test settings");
}

/// What every listener of one answer saw: its content, and where it was.
struct Answers {
    std::vector<LeaderboardScores> seen;
    // Kept for comparing addresses only. The object belongs to the service, which may update or
    // destroy it later; the content to compare is in the copies in seen.
    std::vector<const LeaderboardScores*> at;
    void take(const LeaderboardScores& s) {
        seen.push_back(s);
        at.push_back(&s);
    }
};

} // namespace

TEST(GamesServiceAnswers, KeptAnswersEqualTheAnswerBuiltAnewAfterEverySubmission) {
    // Each board with a run of scores submitted to it; after each, the delivered answers (a load
    // and the service's own view) equal the list built anew from the settings and the store.
    struct Case {
        const char* name;
        nlohmann::json tables;
        std::vector<int> scores; // submitted in turn to the campaign board, then the endless one
    };
    const nlohmann::json shipped = [] {
        std::ifstream in(std::filesystem::path(OSTREVANE_SOURCE_DIR) / "platform/data/settings.json");
        return nlohmann::json::parse(in)["HOUSE_SCORES"];
    }();
    // House rows out of order, three of them tied at 500, one with an id of its own, one name that
    // needs cleaning and one score of zero. The endless board has no house rows, so the player is
    // alone there after the first score.
    const nlohmann::json ties = {{"LEADERBOARD_CAMPAIGN",
                                  {{{"name", "B"}, {"score", 500}},
                                   {{"name", "A"}, {"score", 900}},
                                   {{"name", "C"}, {"score", 500}, {"id", "c-id"}},
                                   {{"name", " two\nlines "}, {"score", 500}},
                                   {{"name", "D"}, {"score", 0}}}},
                                 {"LEADERBOARD_ENDLESS", nlohmann::json::array()}};
    const nlohmann::json one = {{"LEADERBOARD_CAMPAIGN", {{{"name", "ONLY"}, {"score", 10}}}},
                                {"LEADERBOARD_ENDLESS", {{{"name", "ONLY"}, {"score", 10}}}}};
    // The runs step around the house scores: 499, 500 and 501 land below, level with and above the
    // three tied rows, and 900 and 901 do the same at the top. Repeated and falling scores, such
    // as 10 after 50000, must leave the answer as it was.
    const Case cases[] = {
        {"shipped, climbing", shipped, {1, 700, 700, 2999, 3000, 3001, 50000, 10}},
        {"shipped, a tie at the top", shipped, {42000, 30000, 42001}},
        {"ties and an empty board", ties, {0, 499, 500, 501, 900, 901}},
        {"one house row", one, {9, 10, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const Settings settings = withHouseScores(c.tables);
        GamesService service(settings, dir.path(), true);
        service.signIn();
        service.tick();
        Answers loaded, shown;
        service.scoresLoaded.add([&](const LeaderboardScores& s) { loaded.take(s); });
        service.leaderboardShown.add([&](const LeaderboardScores& s) { shown.take(s); });
        for (const char* setting : {"LEADERBOARD_CAMPAIGN", "LEADERBOARD_ENDLESS"}) {
            const std::string& board = settings.get(setting);
            // Asks for the board in both ways, lets one tick deliver both, then compares each with
            // scoresOf. A failed ASSERT ends this lambda only, so the remaining scores are still
            // tried.
            auto check = [&](const std::string& after) {
                SCOPED_TRACE(std::string(setting) + " after " + after);
                loaded.seen.clear();
                shown.seen.clear();
                service.loadScores(board);
                service.showLeaderboard(board);
                service.tick();
                ASSERT_EQ(loaded.seen.size(), 1u);
                ASSERT_EQ(shown.seen.size(), 1u);
                const LeaderboardScores anew = service.scoresOf(board);
                EXPECT_EQ(loaded.seen[0], anew);
                EXPECT_EQ(shown.seen[0], anew);
            };
            // The board before its first submission, when the player has no row yet.
            check("nothing");
            for (int score : c.scores) {
                service.submitScore(board, score);
                // Delivers the submission before the answers are requested, so they come in a tick
                // of their own.
                service.tick();
                check(std::to_string(score));
            }
        }
    }
}

TEST_F(GamesServiceTest, AnAnswerIsKeptUntilAScoreIsSubmittedToItsBoard) {
    signIn();
    Answers answers;
    service->scoresLoaded.add([&](const LeaderboardScores& s) { answers.take(s); });
    // Requests are answered in call order, so index 0 is the campaign board and index 1 the
    // endless one. Both vectors are cleared to keep those positions fixed.
    auto loadBoth = [&] {
        answers.seen.clear();
        answers.at.clear();
        service->loadScores(campaign);
        service->loadScores(endless);
        service->tick();
    };
    // Puts the player on the board, so there is a rank to compare later.
    service->submitScore(campaign, 2000);
    service->tick();
    loadBoth();
    const LeaderboardScores first = answers.seen[0];
    const std::size_t house = settings.houseScores("LEADERBOARD_CAMPAIGN").size();
    ASSERT_EQ(first.entries.size(), house + 1);
    const LeaderboardScores* firstAt = answers.at[0];
    loadBoth();
    EXPECT_EQ(answers.seen[0], first);
    EXPECT_EQ(answers.at[0], firstAt) << "the kept answer itself, by reference";

    // A better score moves the player up in the next answer of its board only.
    const auto rankOfPlayer = [](const LeaderboardScores& s) {
        for (const auto& e : s.entries)
            if (e.playerId == GamesService::kPlayerId)
                return e.rank;
        return 0;
    };
    const LeaderboardScores endlessBefore = answers.seen[1];
    service->submitScore(campaign, 20000);
    service->tick();
    loadBoth();
    // A smaller rank is a higher place. An entry's index is its rank less one, which is how the
    // next check finds the player's row.
    EXPECT_LT(rankOfPlayer(answers.seen[0]), rankOfPlayer(first));
    EXPECT_EQ(answers.seen[0].entries[static_cast<std::size_t>(rankOfPlayer(answers.seen[0]) - 1)].score,
              20000);
    EXPECT_EQ(answers.seen[1], endlessBefore) << "the other board is untouched";

    // A lower score changes nothing: the best stays.
    const LeaderboardScores best = answers.seen[0];
    service->submitScore(campaign, 10);
    service->tick();
    loadBoth();
    EXPECT_EQ(answers.seen[0], best);

    // A new launch reads the stored best into its first answer.
    service = std::make_unique<GamesService>(settings, dir.path(), true);
    // The earlier listener went with the old service, so a new one is attached. The new launch
    // starts signed out and has to sign in again before it can load.
    service->scoresLoaded.add([&](const LeaderboardScores& s) { answers.take(s); });
    signIn();
    loadBoth();
    EXPECT_EQ(answers.seen[0], best);
}

TEST_F(GamesServiceTest, AnswersSubmissionsAndAchievementsAllocateNothingInSteadyState) {
    signIn();
    const std::string jackpot = settings.get("ACHIEVEMENT_FIRST_JACKPOT");
    long long sum = 0;
    int submitted = 0;
    service->scoresLoaded.add([&](const LeaderboardScores& s) {
        for (const auto& e : s.entries)
            sum += e.score;
    });
    service->leaderboardShown.add([&](const LeaderboardScores& s) { sum += s.entries.front().score; });
    service->scoreSubmitted.add([&](const ScoreSubmission& s) { submitted += s.score > 0; });
    // The first unlock is done outside the counted part; the rounds below repeat it on an
    // achievement that is already unlocked.
    service->unlockAchievement(jackpot);
    // One round of everything play asks for: the lists grow to their size here.
    auto round = [&](int score) {
        service->submitScore(campaign, score);
        service->submitScore(endless, 1);
        service->loadScores(campaign);
        service->loadScores(endless);
        service->showLeaderboard(campaign);
        service->tick();
        service->unlockAchievement(jackpot);
        sum += service->isAchievementUnlocked(jackpot) ? 1 : 0;
        service->tick();
    };
    // Two warm-up rounds. The second beats the first, so a rewrite of a stored best has also
    // happened before counting begins.
    round(100);
    round(200);
    std::size_t made = 0;
    // Adds only the allocations made inside the given step, which lets the better score below be
    // stored between two counted steps.
    auto counted = [&](const auto& play) {
        const std::size_t before = support::allocationCount();
        play();
        made += support::allocationCount() - before;
    };
    counted([&] { round(150); }); // no better score: nothing is stored
    // A better score is stored (the store's own writing is not counted here); its board's next
    // answer is brought up to date in place.
    service->submitScore(campaign, 90000);
    // The first tick delivers the submission made just above. The round then submits 90000 again,
    // which equals the best and so needs no write to the store.
    counted([&] {
        service->tick();
        round(90000);
    });
    // Four rounds of two submissions and the single one between them make 9. Submissions that do
    // not beat the best are reported too.
    EXPECT_EQ(submitted, 9);
    EXPECT_GT(sum, 0);
    EXPECT_EQ(made, 0u);
}
