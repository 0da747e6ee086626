#pragma once

#include "platform/FrameQueue.h"
#include "platform/KeyValueStore.h"
#include "platform/LeaderboardEntry.h"
#include "platform/Settings.h"
#include "platform/Signal.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

/// The games service, kept on this device: sign-in, achievements, leaderboards of house scores
/// merged with the player's best. The player's best per leaderboard and the unlocked achievements
/// live in the save folder (store "games-service").
///
/// Every result is an event delivered by a later `tick()`, never inside the call that asked for it.
/// The program calls `tick()` once per frame. Constructed unsupported (`--no-games-service`), it
/// answers false to every query, keeps no file and sends no event.
///
/// The ids of the settings are read once, when it is made. Each leaderboard keeps its answer
/// (`scoresLoaded`, `leaderboardShown`), brought up to date as the next answer is sent after a
/// score was submitted to it; an answer, a submission of a known leaderboard's id, an
/// achievement's query and `tick()` allocate nothing once its lists have grown.
class GamesService {
public:
    static constexpr const char* kStoreName = "games-service";
    static constexpr const char* kPlayerId = "local-player";
    static constexpr const char* kPlayerName = "YOU";
    static constexpr std::size_t kMaxNameLength = 24; ///< characters (code points) of a display name
    /// Avatar pictures of the house players; house names beyond that many share them again.
    static constexpr int kHouseAvatars = 16;
    /// Avatar addresses: atlas folders of the install folder holding one picture each, for the
    /// signed-in player and for the n-th house player (from 1) in the order the house tables
    /// first name them (campaign, then endless), so a name has one picture on both boards.
    static std::string playerAvatar() { return "avatars/player/1x"; }
    static std::string houseAvatar(int n) { return "avatars/house-" + std::to_string(n) + "/1x"; }

    GamesService(const Settings& settings, const std::filesystem::path& saveFolder, bool supported);

    bool isSupported() const { return _supported; }
    /// Makes the client. The other calls work without it too; it only marks the shell's step.
    void create() { _created = true; }
    bool isCreated() const { return _created; }

    /// Signs in: `signedIn` or `signInFailed` in the next frame.
    void signIn();
    /// Signs out: `signedOut` in the next frame.
    void signOut();
    bool isSignedIn() const { return _signedIn; }
    /// The signed-in player's id and name; empty while signed out.
    std::string currentPlayerId() const { return _signedIn ? kPlayerId : ""; }
    std::string currentPlayerName() const { return _signedIn ? kPlayerName : ""; }

    /// Unlocks an achievement by its id (the value of an ACHIEVEMENT_* setting); kept in the save folder.
    void unlockAchievement(const std::string& achievementId);
    bool isAchievementUnlocked(const std::string& achievementId) const;

    /// Submits a score: `scoreSubmitted` (signed in, known leaderboard) or `scoreSubmitFailed` next frame.
    /// The player's best per leaderboard is kept.
    void submitScore(const std::string& leaderboardId, int score);
    std::optional<int> playerBest(const std::string& leaderboardId) const;

    /// Loads a leaderboard's all-time scores: `scoresLoaded` to every listener, or `scoresLoadFailed`.
    void loadScores(const std::string& leaderboardId);
    /// Opens the service's own view of a leaderboard: `leaderboardShown` next frame (the overlay draws it).
    void showLeaderboard(const std::string& leaderboardId);

    /// One frame: delivers the events now due; retries the saved bests a full disk held back.
    void tick();
    /// Outside play (a level being built): tops up the store's spare entries, so that a best or an
    /// achievement saved for the first time in a frame takes no heap.
    void reserveStoreKeys() {
        if (_store)
            _store->reserveNewKeys();
    }

    /// The entries as a load would deliver them now (house scores merged with the player's best),
    /// built anew from the settings and the store: what the kept answers are checked against.
    LeaderboardScores scoresOf(const std::string& leaderboardId) const;
    /// "CAMPAIGN" or "ENDLESS" for the two leaderboards, else the id itself.
    std::string leaderboardTitle(const std::string& leaderboardId) const;
    /// Plain text of at most kMaxNameLength characters: no control characters, bad UTF-8 replaced.
    static std::string cleanName(const std::string& raw);

    /// Tests and the harness: make the next sign-ins fail (true) or succeed (false, the default).
    void setSignInFails(bool fails) { _signInFails = fails; }

    Signal<> signedIn;
    Signal<> signInFailed;
    Signal<> signedOut;
    Signal<const ScoreSubmission&> scoreSubmitted;
    Signal<const ScoreSubmission&> scoreSubmitFailed;
    Signal<const LeaderboardScores&> scoresLoaded;
    Signal<const std::string&> scoresLoadFailed; ///< the leaderboard id
    Signal<const LeaderboardScores&> leaderboardShown;

private:
    static constexpr std::size_t kBoards = 2;
    /// One leaderboard: its ids as read once, and its answer as last sent.
    struct Board {
        const char* setting = nullptr; ///< "LEADERBOARD_CAMPAIGN"
        std::string id;                ///< its value; empty when the settings lack it
        std::string bestKey;           ///< the store's key of the player's best
        LeaderboardScores answer;      ///< the house rows in order, with the player's row once it has one
        int playerRow = -1;            ///< the player's row in `answer`; -1: none
        LeaderboardEntry playerEntry;  ///< the player's row while it is not in `answer`
        bool stale = true;             ///< a score was submitted since `answer` was brought up to date
        ScoreSubmission submission;    ///< the report of a submission, sent by reference
    };
    struct Achievement {
        std::string id;  ///< the value of an ACHIEVEMENT_ setting
        std::string key; ///< its key in the store
    };

    /// The leaderboard of an id; nullptr when unknown.
    Board* boardOf(const std::string& leaderboardId);
    const Board* boardOf(const std::string& leaderboardId) const;
    /// The answer of a board, brought up to date first when a score was submitted since.
    const LeaderboardScores& answerOf(Board& board);
    /// The player's best under `key`. A stored value below 0 (a hand-edited or damaged store; no
    /// submission stores one) reads as absent, with one log line per key.
    std::optional<int> storedBest(const std::string& key) const;
    const Achievement* achievementOf(const std::string& achievementId) const;
    /// The avatar address of a house player, by its name.
    std::string houseAvatarOf(const std::string& name) const;

    Settings _settings;
    std::array<Board, kBoards> _boards;
    std::vector<Achievement> _achievements;
    bool _supported;
    bool _created = false;
    bool _signedIn = false;
    bool _signInFails = false;
    std::unique_ptr<KeyValueStore> _store;
    mutable std::set<std::string> _reportedBests; ///< keys already logged as holding no score
    FrameQueue _queue;
};

} // namespace platform
