/*
 * Stands in for an online games service, answering sign-in, achievements and two leaderboards from
 * the settings and a local store. Requests check the sign-in state when called and post their
 * outcome to the frame queue, so signals come from a later tick() and not from inside the call.
 * Best scores and unlocks reach the store at once. A board is the settings' house scores plus at
 * most one player row: a submission marks it stale, and answerOf puts the row in its place when
 * the list is next delivered. Where the service is unsupported there is no store, and requests
 * emit no signal.
 */
#include "platform/GamesService.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace platform {

namespace {

// The constructor pairs entry i with _boards[i]. houseAvatarOf walks the names in this order too,
// so swapping them can change which avatar a house name gets.
const char* const kBoardSettings[] = {"LEADERBOARD_CAMPAIGN", "LEADERBOARD_ENDLESS"};

// The prefix keeps bests and achievements apart in the one store, even when a leaderboard and an
// achievement share an id. Changing it would leave the bests already saved under keys that nothing
// reads.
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
    // 0xc0 and 0xc1 are left out because they could only start an overlong form of a one-byte
    // character. The continuation bytes 0x80 to 0xbf fall through to 0 as well.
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
    // The step is fixed, so the store's retry delay counts ticks: 60 of them make one second,
    // whatever time really passed.
    if (_store)
        _store->tick(1.0 / 60.0);
}

GamesService::GamesService(const Settings& settings, const std::filesystem::path& saveFolder, bool supported)
    : _settings(settings), _supported(supported) {
    // The settings do not change after this: the ids and the store's keys are made once, not
    // per submission, load or unlock.
    for (const auto& key : _settings.keysStartingWith("ACHIEVEMENT_")) {
        // get() throws for an absent setting in the board loop below, but here the key comes from
        // the settings' own list.
        const std::string& id = _settings.get(key);
        _achievements.push_back({id, achievementKey(id)});
    }
    for (std::size_t i = 0; i < kBoards; ++i) {
        Board& board = _boards[i];
        board.setting = kBoardSettings[i];
        try {
            board.id = _settings.get(board.setting);
        } catch (const SettingsError& e) {
            engine::Log::write("platform", std::string("games service: ") + e.what());
            continue; // an unknown leaderboard: its loads and submissions are refused
        }
        board.bestKey = bestKey(board.id);
        board.answer.leaderboardId = board.id;
        board.submission.leaderboardId = board.id;
        // Built ahead with its texts so that answerOf can move it into the list and back out
        // without making the strings again.
        board.playerEntry = {0, kPlayerName, 0, kPlayerId, playerAvatar()};
        const auto& house = _settings.houseScores(board.setting);
        // The extra place is for the player's row, so adding it later does not reallocate the
        // list.
        board.answer.entries.reserve(house.size() + 1);
        for (const auto& row : house)
            board.answer.entries.push_back(
                {0, cleanName(row.name), row.score, row.playerId, houseAvatarOf(row.name)});
        // The shipped table is best first already; a sort keeps the rule of scoresOf all the same.
        std::stable_sort(board.answer.entries.begin(), board.answer.entries.end(),
                         [](const auto& a, const auto& b) { return a.score > b.score; });
    }
    if (_supported)
        _store = std::make_unique<KeyValueStore>(saveFolder, kStoreName);
}

void GamesService::signIn() {
    if (!_supported)
        return;
    // The outcome is fixed at the call: changing _signInFails before the tick does not alter a
    // sign-in already under way.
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
    // The player still counts as signed in until the task runs, so a score submitted between this
    // call and the next tick is accepted.
    _queue.post([this] {
        _signedIn = false;
        signedOut.emit();
    });
}

GamesService::Board* GamesService::boardOf(const std::string& leaderboardId) {
    // A board whose setting was missing keeps an empty id. The empty check stops a request with an
    // empty id from matching it.
    for (Board& board : _boards)
        if (!board.id.empty() && board.id == leaderboardId)
            return &board;
    return nullptr;
}

const GamesService::Board* GamesService::boardOf(const std::string& leaderboardId) const {
    return const_cast<GamesService*>(this)->boardOf(leaderboardId);
}

const GamesService::Achievement* GamesService::achievementOf(const std::string& achievementId) const {
    for (const Achievement& a : _achievements)
        if (a.id == achievementId)
            return &a;
    return nullptr;
}

std::string GamesService::houseAvatarOf(const std::string& name) const {
    // A name's avatar number comes from its position among the distinct names, so the same name
    // has the same avatar on both boards. The first distinct name gets 0 % kHouseAvatars + 1 = 1,
    // and the numbers start over after kHouseAvatars names.
    std::vector<std::string> names; // distinct, in the order the tables first name them
    for (const char* board : kBoardSettings)
        for (const auto& house : _settings.houseScores(board)) {
            if (house.name == name)
                return houseAvatar(static_cast<int>(names.size()) % kHouseAvatars + 1);
            if (std::find(names.begin(), names.end(), house.name) == names.end())
                names.push_back(house.name);
        }
    return {};
}

std::string GamesService::leaderboardTitle(const std::string& leaderboardId) const {
    const Board* board = boardOf(leaderboardId);
    if (!board)
        return leaderboardId;
    const std::string setting = board->setting;
    // Cuts the setting's name after its first underscore: in "LEADERBOARD_CAMPAIGN" that is
    // position 11, so the title is "CAMPAIGN".
    return setting.substr(setting.find('_') + 1);
}

void GamesService::unlockAchievement(const std::string& achievementId) {
    if (!_supported)
        return;
    const Achievement* achievement = achievementOf(achievementId);
    if (!achievement) {
        engine::Log::write("platform", "games service: no achievement with the id \"" + achievementId +
                                           "\" in " + _settings.source());
        return;
    }
    if (!_signedIn) {
        engine::Log::write("platform", "games service: achievement \"" + achievementId +
                                           "\" not unlocked: not signed in");
        return;
    }
    // An achievement already unlocked is not written again, so repeated unlocks cost a lookup and
    // no database write.
    if (!_store->getBool(achievement->key).value_or(false))
        _store->set(achievement->key, true);
}

bool GamesService::isAchievementUnlocked(const std::string& achievementId) const {
    // Signing in is not required here, unlike for unlocking: what the store holds can be read
    // while signed out.
    if (!_store)
        return false;
    const Achievement* achievement = achievementOf(achievementId);
    // An id the settings do not name was never unlocked here; a key of an older settings file may
    // still be in the store all the same.
    return achievement ? _store->getBool(achievement->key).value_or(false)
                       : _store->getBool(achievementKey(achievementId)).value_or(false);
}

void GamesService::submitScore(const std::string& leaderboardId, int score) {
    if (!_supported)
        return;
    Board* board = boardOf(leaderboardId);
    if (!_signedIn || !board) {
        engine::Log::write("platform",
                           "games service: score " + std::to_string(score) + " for \"" + leaderboardId +
                               "\" refused: " + (_signedIn ? "no such leaderboard" : "not signed in"));
        // The task owns a copy of the id, since the caller's string may be gone by the time the
        // tick runs.
        ScoreSubmission submission{leaderboardId, score};
        _queue.post([this, submission] { scoreSubmitFailed.emit(submission); });
        return;
    }
    const auto best = storedBest(board->bestKey);
    // An equal or lower score leaves the stored best alone, yet the submission still succeeds and
    // is announced. With 500 stored, 400 is emitted as submitted and the best stays 500.
    if (!best || *best < score)
        _store->set(board->bestKey, std::int32_t{score});
    board->stale = true;
    // An index and the score, not the board's pointer: with `this` they fit in the task's own room.
    const auto which = static_cast<std::uint32_t>(board - _boards.data());
    _queue.post([this, which, score] {
        // The board's one submission object is reused. Its score is filled in just before the
        // signal, so two submissions queued for the same tick still report their own scores.
        ScoreSubmission& submission = _boards[which].submission;
        submission.score = score;
        scoreSubmitted.emit(submission);
    });
}

std::optional<int> GamesService::playerBest(const std::string& leaderboardId) const {
    if (!_store)
        return std::nullopt;
    const Board* board = boardOf(leaderboardId);
    return storedBest(board ? board->bestKey : bestKey(leaderboardId));
}

std::optional<int> GamesService::storedBest(const std::string& key) const {
    auto best = _store->getInt(key);
    // Treating a negative value as absent lets the next submitted score replace it. The set of
    // reported keys limits the log to one line per key, although this runs on many reads.
    if (best && *best < 0) {
        if (_reportedBests.insert(key).second)
            engine::Log::write("platform", "games service: key \"" + key + "\" holds " +
                                               std::to_string(*best) + ", not a score; it reads as absent");
        best.reset();
    }
    return best;
}

LeaderboardScores GamesService::scoresOf(const std::string& leaderboardId) const {
    LeaderboardScores result{leaderboardId, {}};
    const Board* board = boardOf(leaderboardId);
    if (!board)
        return result;
    for (const auto& house : _settings.houseScores(board->setting))
        result.entries.push_back(
            {0, cleanName(house.name), house.score, house.playerId, houseAvatarOf(house.name)});
    // The player's row is added after the house rows because the stable sort keeps equal scores in
    // the order they were added.
    if (auto best = playerBest(leaderboardId))
        result.entries.push_back({0, kPlayerName, *best, kPlayerId, playerAvatar()});
    // A tie leaves the house score above: a record has to be beaten, not matched.
    std::stable_sort(result.entries.begin(), result.entries.end(),
                     [](const auto& a, const auto& b) { return a.score > b.score; });
    for (std::size_t i = 0; i < result.entries.size(); ++i)
        result.entries[i].rank = static_cast<int>(i) + 1;
    return result;
}

const LeaderboardScores& GamesService::answerOf(Board& board) {
    // A delivery with no submission since the last one returns the same list, with no store read
    // and no reordering.
    if (!board.stale)
        return board.answer;
    board.stale = false;
    auto& entries = board.answer.entries;
    const auto best = _store ? storedBest(board.bestKey) : std::nullopt;
    // The house rows keep their order; the player's row goes last, then up to its place: below
    // every house score it does not beat (a tie leaves the house score above, as scoresOf does).
    // Rows move by swaps: nothing is copied or allocated once the player has a row.
    if (board.playerRow >= 0) {
        const auto row = entries.begin() + board.playerRow;
        // Takes the player's row to the end and closes the gap, so the house rows alone are in
        // front and still sorted. The search for the new place depends on that.
        std::rotate(row, row + 1, entries.end());
        if (!best) {
            // The row goes back to playerEntry with its texts, ready to be moved in again once
            // there is a best.
            board.playerEntry = std::move(entries.back());
            entries.pop_back();
            board.playerRow = -1;
        }
    } else if (best) {
        entries.push_back(std::move(board.playerEntry));
    }
    if (best) {
        entries.back().score = *best;
        // Finds the first house score below the best. With house scores 300, 200, 100 and a best
        // of 200, that is index 2; the rotation puts the player there, giving 300, 200, 200, 100,
        // and the player ranks third.
        const auto place = std::partition_point(entries.begin(), entries.end() - 1,
                                                [&](const LeaderboardEntry& e) { return e.score >= *best; });
        std::rotate(place, entries.end() - 1, entries.end());
        board.playerRow = static_cast<int>(place - entries.begin());
    }
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i].rank = static_cast<int>(i) + 1;
    return board.answer;
}

void GamesService::loadScores(const std::string& leaderboardId) {
    if (!_supported)
        return;
    Board* board = boardOf(leaderboardId);
    if (!_signedIn || !board) {
        engine::Log::write("platform", "games service: scores of \"" + leaderboardId + "\" not loaded: " +
                                           (_signedIn ? "no such leaderboard" : "not signed in"));
        _queue.post([this, leaderboardId] { scoresLoadFailed.emit(leaderboardId); });
        return;
    }
    // The list is taken when it arrives, as a service's answer would be.
    _queue.post([this, board] { scoresLoaded.emit(answerOf(*board)); });
}

void GamesService::showLeaderboard(const std::string& leaderboardId) {
    Board* board = boardOf(leaderboardId);
    // A refusal is logged and gives no signal, unlike a failed load, so callers must not wait for
    // one.
    if (!_supported || !_signedIn || !board) {
        engine::Log::write("platform", "games service: leaderboard \"" + leaderboardId + "\" not shown");
        return;
    }
    _queue.post([this, board] { leaderboardShown.emit(answerOf(*board)); });
}

std::string GamesService::cleanName(const std::string& raw) {
    std::string out;
    std::size_t chars = 0;
    // kMaxNameLength limits characters, not bytes, and a sequence is appended whole, so the cut
    // never falls inside a character.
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
    // Trimming comes after the length limit, so trimmed spaces still used up places. A name left
    // with nothing becomes "PLAYER", so a row is not blank.
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    out.erase(0, out.find_first_not_of(' '));
    return out.empty() ? "PLAYER" : out;
}

} // namespace platform
