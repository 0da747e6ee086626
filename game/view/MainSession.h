#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace engine {
class DisplayObject;
class Engine;
} // namespace engine
class Main;
class MainWindow;

/// Everything the shell runs on, made once per run of the program: the saved store, the seeded
/// random draws, the settings, the runtime, the games service, the ad network, the window layer
/// and the shell itself. It feeds the engine's back key and activation events to the runtime,
/// ticks the services once a frame (also while the engine is stopped) and adds the game's state
/// to the program's state dump.
class MainSession {
public:
    struct Options {
        std::filesystem::path installDir;
        std::filesystem::path saveDir; ///< empty: the default save folder
        std::optional<std::uint64_t> seed;
        bool noAds = false;
        bool noGamesService = false;
    };

    /// Starts the shell on `engine` and answers the game's root, which the engine already shows.
    static std::shared_ptr<engine::DisplayObject> start(engine::Engine& engine, const Options& options);
    /// The running session (nullptr before start and after stop).
    static MainSession* current();
    /// Ends the session (the program's end, tests).
    static void stop();

    Main& main();
    MainWindow& window();
    /// True once the game asked to quit.
    bool quitRequested() const;

    struct Impl;
    explicit MainSession(std::unique_ptr<Impl> impl);
    ~MainSession();

private:
    std::unique_ptr<Impl> _impl;
};
