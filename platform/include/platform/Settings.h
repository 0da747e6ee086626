#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A settings file that is missing, damaged or lacks a key; the message names the file and the key.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One row of a leaderboard's shipped table of house scores.
struct HouseScore {
    std::string name;
    int score = 0;
    std::string playerId;
};

/// The service ids and links of the install folder's "settings.json": ad units, leaderboards,
/// store links, the house scores of each leaderboard, and the keys the program itself asks for
/// (the game's achievements, "ACHIEVEMENT_*").
class Settings {
public:
    static constexpr const char* kFileName = "settings.json";

    /// Reads and checks a settings file; throws SettingsError naming the file and the first bad key.
    /// `programKeys` must be in the file too, as non-empty texts, after the platform's own.
    static Settings load(const std::filesystem::path& file, const std::vector<std::string>& programKeys = {});
    /// The same from text; `source` names it in messages.
    static Settings parse(std::string_view json, const std::string& source,
                          const std::vector<std::string>& programKeys = {});
    /// Every key the platform needs in a settings file (the house scores aside).
    static const std::vector<std::string>& requiredKeys();

    /// The value of a setting; throws SettingsError for an unknown key.
    const std::string& get(std::string_view key) const;
    /// The house scores of a leaderboard setting ("LEADERBOARD_CAMPAIGN"), best first.
    const std::vector<HouseScore>& houseScores(std::string_view leaderboardSetting) const;
    /// Every key of the file that starts with `prefix` ("ACHIEVEMENT_"), in name order.
    std::vector<std::string> keysStartingWith(std::string_view prefix) const;
    const std::string& source() const { return _source; }

    /// The settings the whole program reads (the game reads its ids from everywhere).
    /// Throws SettingsError while none were installed.
    static const Settings& current();
    static void setCurrent(Settings settings);

private:
    std::string _source;
    std::map<std::string, std::string, std::less<>> _values;
    std::map<std::string, std::vector<HouseScore>, std::less<>> _houseScores;
};

} // namespace platform
