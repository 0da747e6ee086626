/*
 * Reads the JSON settings file, checks it completely and then answers lookups by key. load() reads
 * the text and parse() either returns a full Settings or throws a SettingsError that names the
 * source and the faulty entry, so no partly filled object gets out. Text settings and house scores
 * are kept apart, the scores sorted from best to worst. One process-wide copy sits behind
 * current(), which throws until setCurrent() has run.
 */
#include "platform/Settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

namespace platform {

using nlohmann::json;

namespace {

constexpr const char* kHouseScores = "HOUSE_SCORES";
const char* const kLeaderboards[] = {"LEADERBOARD_CAMPAIGN", "LEADERBOARD_ENDLESS"};
const char* const kLinks[] = {"STORE_LINK_RATE_US", "STORE_LINK_GAMES_APP"};

std::unique_ptr<Settings>& currentSlot() {
    static std::unique_ptr<Settings> s_current;
    return s_current;
}

bool isWebLink(const std::string& s) {
    auto starts = [&](const char* prefix) {
        std::string_view p(prefix);
        return s.size() > p.size() && std::equal(p.begin(), p.end(), s.begin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    return starts("http://") || starts("https://");
}

} // namespace

const std::vector<std::string>& Settings::requiredKeys() {
    static const std::vector<std::string> keys = {
        "AD_APP_ID",
        "AD_INTERSTITIAL_UNIT",
        "AD_REWARDED_CONTINUE_UNIT",
        "AD_REWARDED_CHEST_UNIT",
        "LEADERBOARD_CAMPAIGN",
        "LEADERBOARD_ENDLESS",
        "STORE_LINK_RATE_US",
        "STORE_LINK_GAMES_APP",
    };
    return keys;
}

Settings Settings::load(const std::filesystem::path& file, const std::vector<std::string>& programKeys) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw SettingsError(file.string() + ": settings file not found or unreadable");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string(), programKeys);
}

Settings Settings::parse(std::string_view text, const std::string& source,
                         const std::vector<std::string>& programKeys) {
    auto error = [&](const std::string& what) { return SettingsError(source + ": " + what); };
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        throw error(std::string("not valid JSON (") + e.what() + ")");
    }
    if (!root.is_object())
        throw error("the file must hold one JSON object of settings");

    Settings s;
    s._source = source;
    // The fixed keys and the ones the program asks for pass the same test: present, a text and not
    // empty. This runs before any value is copied, so the at() lookups further down cannot miss.
    for (const auto* keys : {&requiredKeys(), &programKeys}) {
        for (const auto& key : *keys) {
            auto it = root.find(key);
            if (it == root.end())
                throw error("missing setting \"" + key + "\"");
            if (!it->is_string() || it->get_ref<const std::string&>().empty())
                throw error("setting \"" + key + "\" must be a non-empty text");
        }
    }
    // Keys nobody required are kept too and may be empty, but they must still be texts; the house
    // scores are the one entry with another shape.
    for (const auto& [key, value] : root.items()) {
        if (key == kHouseScores)
            continue;
        if (!value.is_string())
            throw error("setting \"" + key + "\" must be a text");
        s._values.emplace(key, value.get<std::string>());
    }
    for (const char* link : kLinks)
        if (!isWebLink(s._values.at(link)))
            throw error(std::string("setting \"") + link + "\" must be an http or https link");

    auto houses = root.find(kHouseScores);
    if (houses == root.end())
        throw error(std::string("missing setting \"") + kHouseScores + "\"");
    if (!houses->is_object())
        throw error(std::string("setting \"") + kHouseScores + "\" must map each leaderboard to a list");
    for (const char* board : kLeaderboards) {
        const std::string where = std::string(kHouseScores) + "." + board;
        auto list = houses->find(board);
        if (list == houses->end())
            throw error("missing setting \"" + where + "\"");
        if (!list->is_array())
            throw error("setting \"" + where + "\" must be a list of {\"name\", \"score\"}");
        std::vector<HouseScore> rows;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& row = (*list)[i];
            const std::string at = where + "[" + std::to_string(i) + "]";
            if (!row.is_object() || !row.contains("name") || !row["name"].is_string())
                throw error("setting \"" + at + "\" needs a text \"name\"");
            // The type is tested before the value is read, and the upper bound is what lets the
            // score fit the int it is stored in below. A score of 12.5 or -1 is refused.
            if (!row.contains("score") || !row["score"].is_number_integer() ||
                row["score"].get<std::int64_t>() < 0 ||
                row["score"].get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
                throw error("setting \"" + at + "\" needs a whole \"score\" from 0 to 2147483647");
            HouseScore h;
            h.name = row["name"].get<std::string>();
            h.score = row["score"].get<int>();
            // A row without a text "id" gets one from the board's setting value and its place in
            // the file, counted from 1: the first row of a board set to "abc" becomes
            // "house:abc:1". This happens before sorting, so the number is not the rank.
            h.playerId = row.contains("id") && row["id"].is_string()
                             ? row["id"].get<std::string>()
                             : "house:" + s._values.at(board) + ":" + std::to_string(i + 1);
            rows.push_back(std::move(h));
        }
        // Equal scores keep their file order: 50, 90, 50 becomes 90, then the first 50, then the
        // second.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.score > b.score; });
        s._houseScores.emplace(board, std::move(rows));
    }
    return s;
}

const std::string& Settings::get(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end())
        throw SettingsError(_source + ": missing setting \"" + std::string(key) + "\"");
    return it->second;
}

// Takes the setting's name, such as LEADERBOARD_ENDLESS, not the id stored under it.
const std::vector<HouseScore>& Settings::houseScores(std::string_view leaderboardSetting) const {
    auto it = _houseScores.find(leaderboardSetting);
    if (it == _houseScores.end())
        throw SettingsError(_source + ": missing setting \"" + std::string(kHouseScores) + "." +
                            std::string(leaderboardSetting) + "\"");
    return it->second;
}

std::vector<std::string> Settings::keysStartingWith(std::string_view prefix) const {
    std::vector<std::string> keys;
    // The keys are sorted, so those sharing a prefix stand together: the walk starts at the first
    // possible match and stops at the first key that differs. An empty prefix returns every text
    // key.
    for (auto it = _values.lower_bound(prefix); it != _values.end() && it->first.starts_with(prefix); ++it)
        keys.push_back(it->first);
    return keys;
}

const Settings& Settings::current() {
    if (!currentSlot())
        throw SettingsError(std::string(kFileName) + ": the settings were not loaded before their first use");
    return *currentSlot();
}

void Settings::setCurrent(Settings settings) {
    // The previous object is destroyed here, so references obtained earlier from current() must
    // not be used after a second call.
    currentSlot() = std::make_unique<Settings>(std::move(settings));
}

} // namespace platform
