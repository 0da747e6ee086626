#pragma once

#include "platform/FrameQueue.h"
#include "platform/KeyValueStore.h"
#include "platform/LeaderboardEntry.h"
#include "platform/Settings.h"
#include "platform/Signal.h"

#include <filesystem>
#include <memory>
#include <optional>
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

    /// The entries as a load would deliver them now (house scores merged with the player's best).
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
    /// The setting name ("LEADERBOARD_CAMPAIGN") of a leaderboard id; empty when unknown.
    std::string boardSetting(const std::string& leaderboardId) const;
    /// The avatar address of a house player, by its name.
    std::string houseAvatarOf(const std::string& name) const;

    Settings _settings;
    std::vector<std::string> _achievementIds; // the values of the ACHIEVEMENT_ settings
    bool _supported;
    bool _created = false;
    bool _signedIn = false;
    bool _signInFails = false;
    std::unique_ptr<KeyValueStore> _store;
    FrameQueue _queue;
};

} // namespace platform
