#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

struct SDL_Window;
namespace engine {
class DisplayObject;
class Engine;
struct Matrix;
class RenderSupport;
struct Point;
enum class TouchPhase;
} // namespace engine
namespace platform {
class AppWindow;
class Services;
} // namespace platform
class Main;

/// Everything the shell runs on, made once per run of the program: the platform's services
/// (saved-store folder, seeded random draws, settings, runtime, games service, ad network), the
/// saved store, the application window (splash and pause buttons, a layer above the engine's
/// surface) and the shell itself. It ticks the services and the window once a frame, also while
/// the engine is stopped, and adds the game's state to the program's state dump.
///
/// The program hands every finger to takeTouch() before the engine and draws the window layer
/// (drawWindowLayer) above the engine's stage in the same frame: the pause buttons take taps
/// while the engine is stopped.
class MainSession {
public:
    struct Options {
        std::filesystem::path installDir;
        std::filesystem::path saveDir; ///< empty: the default save folder
        std::optional<std::uint64_t> seed;
        bool noAds = false;
        bool noGamesService = false;
        SDL_Window* window = nullptr; ///< the program's window; nullptr when headless
    };

    /// Starts the shell on `engine` and answers the game's root, which the engine already shows.
    /// Throws platform::SettingsError for a missing or incomplete settings file.
    static std::shared_ptr<engine::DisplayObject> start(engine::Engine& engine, const Options& options);
    /// The running session (nullptr before start and after stop).
    static MainSession* current();
    /// Ends the session while the engine still exists (the program's end, tests): the game's
    /// screens, widgets, pools and art are let go first, then the shell, the window and the services.
    static void stop();

    Main& main();
    platform::AppWindow& appWindow();
    platform::Services& services();
    /// True once the game asked to quit.
    bool quitRequested() const;

    /// A finger in stage coordinates, offered to the window layer first; true when it took it
    /// (then the engine must not get it).
    bool takeTouch(int touchId, engine::TouchPhase phase, engine::Point position);
    /// Draws the window layer into the frame being drawn, under `view` (stage to target pixels).
    void drawWindowLayer(engine::RenderSupport& support, const engine::Matrix& view);

    struct Impl;
    explicit MainSession(std::unique_ptr<Impl> impl);
    ~MainSession();

private:
    std::unique_ptr<Impl> _impl;
};
