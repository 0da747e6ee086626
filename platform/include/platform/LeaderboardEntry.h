#pragma once

#include <string>
#include <vector>

namespace platform {

/// One row of a leaderboard as the games service delivers it.
struct LeaderboardEntry {
    int rank = 0;     ///< 1 = best
    std::string name; ///< display name: plain text, control characters removed, length capped
    int score = 0;
    std::string playerId;
    std::string avatarUrl; ///< empty: no picture; else an avatar folder of the install folder

    bool operator==(const LeaderboardEntry&) const = default;
};

/// The all-time scores of one leaderboard, best first.
struct LeaderboardScores {
    std::string leaderboardId;
    std::vector<LeaderboardEntry> entries;

    bool operator==(const LeaderboardScores&) const = default;
};

/// A score that reached (or failed to reach) a leaderboard.
struct ScoreSubmission {
    std::string leaderboardId;
    int score = 0;
};

} // namespace platform
