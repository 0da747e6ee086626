#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {
class AdNetwork;
class GamesService;
class Runtime;
class Settings;
} // namespace platform

/// What the shell hands the game: the outside services, the install folder and the shell's own
/// few operations (the splash, the pause overlay's buttons, the interstitial). The game reads
/// its services from here and never from the shell. Every pointer is non-owning and outlives
/// the game; any may be null where no shell runs (tests, tools), and each answer below says
/// what it gives then.
struct GameServices {
    platform::Runtime* runtime = nullptr;
    platform::GamesService* games = nullptr;
    platform::AdNetwork* ads = nullptr;
    /// Null: the settings the whole program reads (`platform::Settings::current`).
    const platform::Settings* settings = nullptr;
    /// The generated install folder the art is read from.
    std::filesystem::path installDir;
    /// Shows the pending interstitial with the given chance, when one is ready.
    std::function<void(double chance)> showInterstitial;
    std::function<void()> hideSplashScreen;
    /// Shows the three pause-overlay buttons together.
    std::function<void()> showPauseButtons;

    /// The games service when it is supported, else null.
    platform::GamesService* supportedGames() const;
    /// The games service when it is supported and signed in, else null.
    platform::GamesService* signedInGames() const;
    /// The ad network when it is supported, else null.
    platform::AdNetwork* supportedAds() const;
    /// Whether the device has a touch screen (false without a runtime).
    bool hasTouchScreen() const;

    /// The value of the setting `name` (no copy), or null and one log line "<who>: <why>" when the
    /// settings lack it: a bad settings file costs an achievement, a board or a link, never the run.
    const std::string* setting(std::string_view name, std::string_view who) const;
    /// The same, as a copy; empty when the settings lack it.
    std::string settingOrEmpty(std::string_view name, std::string_view who) const;
    /// Unlocks the achievement of the setting `settingName` while signed in; nothing otherwise.
    void unlockAchievement(std::string_view settingName, std::string_view who) const;
};
