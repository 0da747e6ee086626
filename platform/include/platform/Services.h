#pragma once

#include "platform/AdNetwork.h"
#include "platform/GamesService.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {
class Engine;
class DisplayObject;
} // namespace engine

namespace platform {

class ServiceOverlay;

/// What the program's flags choose about the platform.
struct ServiceOptions {
    std::filesystem::path installDir;   ///< holds settings.json
    std::optional<std::string> saveDir; ///< --save-dir (else OSTREVANE_SAVE_DIR, else SDL's folder)
    std::optional<std::uint64_t> seed;  ///< --seed (else from the system's entropy)
    bool ads = true;                    ///< false: --no-ads
    bool gamesService = true;           ///< false: --no-games-service
    SDL_Window* window = nullptr;       ///< nullptr: headless (links are only logged)
    /// Keys the program needs in settings.json besides the platform's (the game's achievements).
    std::vector<std::string> requiredSettings;
};

/// Every platform service of one run, made from the flags: settings, runtime, games service, ad
/// network and the overlay that draws the ad cards and the leaderboard view.
///
/// Wiring: make it before the game (it loads the settings and seeds the random draws), call
/// bridge(engine) once the engine exists, and tick(dt) once per loop frame, also while the engine
/// is stopped. The game reaches it through Services::current().
class Services {
public:
    /// Throws SettingsError when the settings file is missing or incomplete.
    explicit Services(const ServiceOptions& options);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    /// The services of this run; throws std::logic_error while none exist.
    static Services& current();
    static bool exists();

    const Settings& settings() const { return _settings; }
    Runtime& runtime() { return *_runtime; }
    GamesService& games() { return *_games; }
    AdNetwork& ads() { return *_ads; }
    const std::filesystem::path& saveFolder() const { return _saveFolder; }
    std::uint64_t seed() const { return _seed; }
    const std::shared_ptr<ServiceOverlay>& overlay() const { return _overlay; }

    /// Puts the overlay on the engine's stage (kept on top) and turns the engine's back key,
    /// activation and tilt events into the runtime's.
    void bridge(engine::Engine& engine);
    /// One loop frame of `dt` seconds: the runtime, the games service, the ad network, the overlay.
    void tick(double dt);

private:
    Settings _settings;
    std::filesystem::path _saveFolder;
    std::uint64_t _seed = 0;
    std::unique_ptr<Runtime> _runtime;
    std::unique_ptr<GamesService> _games;
    std::unique_ptr<AdNetwork> _ads;
    std::shared_ptr<ServiceOverlay> _overlay;
    std::shared_ptr<int> _alive = std::make_shared<int>(0); // owner of the engine listeners
    engine::Engine* _engine = nullptr; // not owned: the program's engine outlives its frames here
};

} // namespace platform
