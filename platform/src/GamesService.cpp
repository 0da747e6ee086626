#include "platform/GamesService.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace platform {

namespace {

const char* const kBoards[] = {"LEADERBOARD_CAMPAIGN", "LEADERBOARD_ENDLESS"};

std::string bestKey(const std::string& leaderboardId) {
    return "best:" + leaderboardId;
}
std::string achievementKey(const std::string& id) {
    return "achievement:" + id;
}

/// Length of the UTF-8 sequence starting with `lead`, 0 when `lead` cannot start one.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xc2 && lead <= 0xdf)
        return 2;
    if (lead >= 0xe0 && lead <= 0xef)
        return 3;
    if (lead >= 0xf0 && lead <= 0xf4)
        return 4;
    return 0;
}

} // namespace

void GamesService::tick() {
    _queue.tick();
    if (_store)
        _store->tick(1.0 / 60.0);
}

GamesService::GamesService(const Settings& settings, const std::filesystem::path& saveFolder, bool supported)
    : _settings(settings), _supported(supported) {
    // The settings do not change after this: the ids are looked up once, not per unlock.
    for (const auto& key : _settings.keysStartingWith("ACHIEVEMENT_"))
        _achievementIds.push_back(_settings.get(key));
    if (_supported)
        _store = std::make_unique<KeyValueStore>(saveFolder, kStoreName);
}

void GamesService::signIn() {
    if (!_supported)
        return;
    const bool fails = _signInFails;
    _queue.post([this, fails] {
        if (fails) {
            signInFailed.emit();
            return;
        }
        _signedIn = true;
        signedIn.emit();
    });
}

void GamesService::signOut() {
    if (!_supported)
        return;
    _queue.post([this] {
        _signedIn = false;
        signedOut.emit();
    });
}

std::string GamesService::boardSetting(const std::string& leaderboardId) const {
    for (const char* board : kBoards)
        if (_settings.get(board) == leaderboardId)
            return board;
    return {};
}

std::string GamesService::houseAvatarOf(const std::string& name) const {
    std::vector<std::string> names; // distinct, in the order the tables first name them
    for (const char* board : kBoards)
        for (const auto& house : _settings.houseScores(board)) {
            if (house.name == name)
                return houseAvatar(static_cast<int>(names.size()) % kHouseAvatars + 1);
            if (std::find(names.begin(), names.end(), house.name) == names.end())
                names.push_back(house.name);
        }
    return {};
}

std::string GamesService::leaderboardTitle(const std::string& leaderboardId) const {
    const std::string board = boardSetting(leaderboardId);
    return board.empty() ? leaderboardId : board.substr(board.find('_') + 1);
}

void GamesService::unlockAchievement(const std::string& achievementId) {
    if (!_supported)
        return;
    if (std::find(_achievementIds.begin(), _achievementIds.end(), achievementId) == _achievementIds.end()) {
        engine::Log::write("platform", "games service: no achievement with the id \"" + achievementId +
                                           "\" in " + _settings.source());
        return;
    }
    if (!_signedIn) {
        engine::Log::write("platform", "games service: achievement \"" + achievementId +
                                           "\" not unlocked: not signed in");
        return;
    }
    if (!isAchievementUnlocked(achievementId))
        _store->set(achievementKey(achievementId), true);
}

bool GamesService::isAchievementUnlocked(const std::string& achievementId) const {
    return _store && _store->getBool(achievementKey(achievementId)).value_or(false);
}

void GamesService::submitScore(const std::string& leaderboardId, int score) {
    if (!_supported)
        return;
    ScoreSubmission submission{leaderboardId, score};
    if (!_signedIn || boardSetting(leaderboardId).empty()) {
        engine::Log::write("platform",
                           "games service: score " + std::to_string(score) + " for \"" + leaderboardId +
                               "\" refused: " + (_signedIn ? "no such leaderboard" : "not signed in"));
        _queue.post([this, submission] { scoreSubmitFailed.emit(submission); });
        return;
    }
    auto best = playerBest(leaderboardId);
    if (!best || *best < score)
        _store->set(bestKey(leaderboardId), std::int32_t{score});
    _queue.post([this, submission] { scoreSubmitted.emit(submission); });
}

std::optional<int> GamesService::playerBest(const std::string& leaderboardId) const {
    if (!_store)
        return std::nullopt;
    return _store->getInt(bestKey(leaderboardId));
}

LeaderboardScores GamesService::scoresOf(const std::string& leaderboardId) const {
    LeaderboardScores result{leaderboardId, {}};
    const std::string board = boardSetting(leaderboardId);
    if (board.empty())
        return result;
    for (const auto& house : _settings.houseScores(board))
        result.entries.push_back(
            {0, cleanName(house.name), house.score, house.playerId, houseAvatarOf(house.name)});
    if (auto best = playerBest(leaderboardId))
        result.entries.push_back({0, kPlayerName, *best, kPlayerId, playerAvatar()});
    // A tie leaves the house score above: a record has to be beaten, not matched.
    std::stable_sort(result.entries.begin(), result.entries.end(),
                     [](const auto& a, const auto& b) { return a.score > b.score; });
    for (std::size_t i = 0; i < result.entries.size(); ++i)
        result.entries[i].rank = static_cast<int>(i) + 1;
    return result;
}

void GamesService::loadScores(const std::string& leaderboardId) {
    if (!_supported)
        return;
    if (!_signedIn || boardSetting(leaderboardId).empty()) {
        engine::Log::write("platform", "games service: scores of \"" + leaderboardId + "\" not loaded: " +
                                           (_signedIn ? "no such leaderboard" : "not signed in"));
        _queue.post([this, leaderboardId] { scoresLoadFailed.emit(leaderboardId); });
        return;
    }
    // The list is taken when it arrives, as a service's answer would be.
    _queue.post([this, leaderboardId] { scoresLoaded.emit(scoresOf(leaderboardId)); });
}

void GamesService::showLeaderboard(const std::string& leaderboardId) {
    if (!_supported || !_signedIn || boardSetting(leaderboardId).empty()) {
        engine::Log::write("platform", "games service: leaderboard \"" + leaderboardId + "\" not shown");
        return;
    }
    _queue.post([this, leaderboardId] { leaderboardShown.emit(scoresOf(leaderboardId)); });
}

std::string GamesService::cleanName(const std::string& raw) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < raw.size() && chars < kMaxNameLength;) {
        const auto lead = static_cast<unsigned char>(raw[i]);
        std::size_t n = sequenceLength(lead);
        bool valid = n > 0 && i + n <= raw.size();
        for (std::size_t k = 1; valid && k < n; ++k)
            valid = (static_cast<unsigned char>(raw[i + k]) & 0xc0) == 0x80;
        if (!valid) {
            out += '?';
            ++i;
            ++chars;
            continue;
        }
        if (n == 1 && (lead < 0x20 || lead == 0x7f)) {
            // Line breaks, tabs and the like would break a one-line row: they become one space.
            if (!out.empty() && out.back() != ' ') {
                out += ' ';
                ++chars;
            }
            ++i;
            continue;
        }
        out.append(raw, i, n);
        ++chars;
        i += n;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    out.erase(0, out.find_first_not_of(' '));
    return out.empty() ? "PLAYER" : out;
}

} // namespace platform
