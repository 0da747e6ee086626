// The game's achievements in the shipped settings.
#include "game/vo/AchievementVO.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

// Built from the source directory the build passes in, so the test does not depend on the folder
// it is run from.
const std::filesystem::path kShipped =
    std::filesystem::path(OSTREVANE_SOURCE_DIR) / "platform/data/settings.json";

} // namespace

TEST(AchievementVO, TheShippedSettingsHoldEveryAchievementAndNoOther) {
    const auto& keys = AchievementVO::settingKeys();
    EXPECT_EQ(keys.size(), 27u);
    // A set drops repeats, so equal sizes mean that no key is listed twice.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size()) << "a key twice";
    const auto settings = platform::Settings::load(kShipped, keys);
    // Comparing whole lists works both ways: a key missing from the file and an extra one in it
    // both fail.
    EXPECT_EQ(settings.keysStartingWith("ACHIEVEMENT_"), keys) << "the list is in name order";
    std::set<std::string> ids;
    for (const auto& key : keys)
        ids.insert(settings.get(key));
    EXPECT_EQ(ids.size(), keys.size()) << "two achievements share an id";
}

TEST(AchievementVO, AMissingAchievementStopsTheLoadNamingIt) {
    std::ifstream in(kShipped);
    auto j = nlohmann::json::parse(in);
    j.erase("ACHIEVEMENT_MEMORY");
    try {
        platform::Settings::parse(j.dump(), "install/settings.json", AchievementVO::settingKeys());
        // FAIL() returns from the test and does not throw, so the catch below cannot swallow it.
        FAIL() << "no error";
    } catch (const platform::SettingsError& e) {
        // The path given to parse() is there to name the source in the message.
        EXPECT_STREQ(e.what(), "install/settings.json: missing setting \"ACHIEVEMENT_MEMORY\"");
    }
}
