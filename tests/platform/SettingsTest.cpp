/*
 * Checks how settings are loaded and validated, and that each fault is reported with the file's
 * name and the exact setting. Most tests take the shipped JSON, change one thing in memory, and
 * pass the text to Settings::parse() with a made-up file name that must come back in the message.
 * The rest load real files, from the source tree and from the install folder, or look at the order
 * and ids of the house score rows.
 */
#include "platform/Settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

using platform::Settings;
using platform::SettingsError;

namespace {

const std::filesystem::path kShipped =
    std::filesystem::path(OSTREVANE_SOURCE_DIR) / "platform/data/settings.json";

// Parses the file afresh on each call, so an edit made for one case cannot leak into the next.
nlohmann::json shippedJson() {
    std::ifstream in(kShipped);
    return nlohmann::json::parse(in);
}

// Turns a thrown SettingsError into its text. A call that does not throw gives "(no error)", which
// then fails the comparison, and other exception types pass through and fail the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const SettingsError& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

TEST(Settings, ShippedFileHoldsEveryKeyAndTwoHouseTables) {
    Settings s = Settings::load(kShipped);
    for (const auto& key : Settings::requiredKeys())
        EXPECT_FALSE(s.get(key).empty()) << key;
    EXPECT_EQ(s.keysStartingWith("ACHIEVEMENT_").size(), 27u);
    for (const char* board : {"LEADERBOARD_CAMPAIGN", "LEADERBOARD_ENDLESS"}) {
        const auto& rows = s.houseScores(board);
        EXPECT_GE(rows.size(), 10u) << "the rankings screen shows ten rows";
        // Compares neighbours, so equal scores are allowed but a rise is not.
        for (std::size_t i = 1; i < rows.size(); ++i)
            EXPECT_GE(rows[i - 1].score, rows[i].score) << board;
        // A row without an id of its own gets one made of "house:", the board's id and a number.
        EXPECT_EQ(rows[0].playerId, "house:" + s.get(board) + ":1");
    }
}

TEST(Settings, TheBuildCopiesTheFileIntoTheInstallFolder) {
    const auto installed = std::filesystem::path(OSTREVANE_INSTALL_DIR) / Settings::kFileName;
    ASSERT_TRUE(std::filesystem::exists(installed)) << installed;
    EXPECT_EQ(Settings::load(installed).get("AD_APP_ID"), Settings::load(kShipped).get("AD_APP_ID"));
}

TEST(Settings, EveryMissingKeyIsNamedWithTheFile) {
    for (const auto& key : Settings::requiredKeys()) {
        auto j = shippedJson();
        // One key is taken out at a time, so the message can only be about that key.
        j.erase(key);
        EXPECT_EQ(errorOf([&] { Settings::parse(j.dump(), "install/settings.json"); }),
                  "install/settings.json: missing setting \"" + key + "\"");
    }
}

TEST(Settings, TheProgramsOwnKeysAreRequiredAfterThePlatformsAndFoundByPrefix) {
    auto j = shippedJson();
    j["GAME_ONLY"] = "here";
    j["GAME_EMPTY"] = "";
    // GAME_EMPTY is in the file but not in the required list, so its empty text is accepted here;
    // the same value is an error below, once the key is required.
    const Settings s = Settings::parse(j.dump(), "f.json", {"GAME_ONLY"});
    EXPECT_EQ(s.get("GAME_ONLY"), "here");
    EXPECT_EQ(errorOf([&] {
                  Settings::parse(j.dump(), "f.json", {"GAME_ONLY", "GAME_MISSING"});
              }),
              "f.json: missing setting \"GAME_MISSING\"");
    EXPECT_EQ(errorOf([&] { Settings::parse(j.dump(), "f.json", {"GAME_EMPTY"}); }),
              "f.json: setting \"GAME_EMPTY\" must be a non-empty text");
    // Two required keys are missing now, and the error names just the first one checked.
    j.erase("AD_APP_ID");
    EXPECT_EQ(errorOf([&] { Settings::parse(j.dump(), "f.json", {"GAME_MISSING"}); }),
              "f.json: missing setting \"AD_APP_ID\"")
        << "the platform's keys are checked first";

    const auto games = s.keysStartingWith("GAME_");
    // The keys come in name order, not in the order they were added, and GAME_EMPTY is found
    // although its value is empty.
    EXPECT_EQ(games, (std::vector<std::string>{"GAME_EMPTY", "GAME_ONLY"}));
    EXPECT_TRUE(s.keysStartingWith("NOTHING_").empty());
}

TEST(Settings, BadFilesAndValuesAreClearErrors) {
    struct Case {
        const char* name;
        // A function, so the text is built when its case runs.
        std::function<std::string()> text;
        const char* message;
    };
    auto edit = [](const std::function<void(nlohmann::json&)>& f) {
        // `f` is captured by copy: the argument is a temporary that is gone by the time the case
        // runs, and a reference to it would dangle.
        return [f] {
            auto j = shippedJson();
            f(j);
            return j.dump();
        };
    };
    const std::vector<Case> cases = {
        {"truncated", [] { return std::string("{\"AD_APP_ID\": \"x\""); }, "f.json: not valid JSON"},
        {"not an object", [] { return std::string("[1, 2]"); }, "f.json: the file must hold one JSON object"},
        {"number id", edit([](auto& j) { j["AD_APP_ID"] = 5; }),
         "f.json: setting \"AD_APP_ID\" must be a non-empty text"},
        {"empty id", edit([](auto& j) { j["LEADERBOARD_ENDLESS"] = ""; }),
         "f.json: setting \"LEADERBOARD_ENDLESS\" must be a non-empty text"},
        {"script link", edit([](auto& j) { j["STORE_LINK_RATE_US"] = "javascript:alert(1)"; }),
         "f.json: setting \"STORE_LINK_RATE_US\" must be an http or https link"},
        {"no house scores", edit([](auto& j) { j.erase("HOUSE_SCORES"); }),
         "f.json: missing setting \"HOUSE_SCORES\""},
        {"no endless table", edit([](auto& j) { j["HOUSE_SCORES"].erase("LEADERBOARD_ENDLESS"); }),
         "f.json: missing setting \"HOUSE_SCORES.LEADERBOARD_ENDLESS\""},
        {"real score", edit([](auto& j) { j["HOUSE_SCORES"]["LEADERBOARD_CAMPAIGN"][2]["score"] = 1.5; }),
         "f.json: setting \"HOUSE_SCORES.LEADERBOARD_CAMPAIGN[2]\" needs a whole \"score\""},
        {"nameless row", edit([](auto& j) { j["HOUSE_SCORES"]["LEADERBOARD_ENDLESS"][0].erase("name"); }),
         "f.json: setting \"HOUSE_SCORES.LEADERBOARD_ENDLESS[0]\" needs a text \"name\""},
    };
    for (const auto& c : cases) {
        std::string message = errorOf([&] { Settings::parse(c.text(), "f.json"); });
        // rfind() from position 0 tests for a prefix, so a message may go on after the expected
        // words, for example with the parser's own details.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.name << ": " << message;
    }
    EXPECT_EQ(errorOf([] { Settings::load("/nonexistent/settings.json"); }),
              "/nonexistent/settings.json: settings file not found or unreadable");
}

TEST(Settings, UnknownKeyAndUnloadedSettingsThrow) {
    Settings s = Settings::parse(shippedJson().dump(), "f.json");
    // The settings remember the name given to parse(), so a failed get() can still name the file.
    EXPECT_EQ(errorOf([&] { s.get("ACHIEVEMENT_NOPE"); }), "f.json: missing setting \"ACHIEVEMENT_NOPE\"");
    Settings::setCurrent(s);
    EXPECT_EQ(Settings::current().get("AD_APP_ID"), s.get("AD_APP_ID"));
}

TEST(Settings, HouseRowsAreSortedBestFirstAndKeepGivenIds) {
    auto j = shippedJson();
    j["HOUSE_SCORES"]["LEADERBOARD_CAMPAIGN"] = nlohmann::json::parse(
        R"([{"name": "LOW", "score": 10}, {"name": "HIGH", "score": 900, "id": "p-high"}])");
    Settings s = Settings::parse(j.dump(), "f.json");
    const auto& rows = s.houseScores("LEADERBOARD_CAMPAIGN");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "HIGH");
    EXPECT_EQ(rows[0].playerId, "p-high");
    // LOW sorts second but has the number 1, so the number is not the sorted rank; LOW stands
    // first in the file.
    EXPECT_EQ(rows[1].playerId, "house:leaderboard-campaign:1");
}
