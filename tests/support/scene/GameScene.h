#pragma once
// The real game in-process, headless: the program's own window layer (SDL's dummy video driver,
// the software renderer drawing into the 540x960 offscreen target), a silent audio backend, a
// fresh save folder and a fixed seed. It boots to the main menu and enters any planet's level,
// which the flow tests' pilot then flies (steering, firing at the fire interval, bombing crowds,
// lives kept up). Its frames are run as a window's, so pictures load as in a window: over frames,
// none waiting for a decoding (AssetManager::Pictures::WaitOverFrames). Only one may be alive at
// a time (the game's shell is process-wide), and it must end before the program does: a
// benchmark makes its own and lets it go when it returns.

#include "support/playfield/Autopilot.h"

#include "engine/assets/AssetManager.h"
#include "engine/sdl/RendererChoice.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AStage;
namespace engine {
class Engine;
class SdlRenderBackend;
class SdlWindow;
} // namespace engine

namespace support {

class DrawCensus;

class GameScene {
public:
    struct Options {
        bool drawCensus = false; ///< sort the draws by renderer path (see DrawCensus)
        /// A real window on the display (`DISPLAY`), each frame presented, with the renderer as
        /// the program's `--renderer` picks it; nullopt: headless (the default).
        std::optional<engine::RendererRequest> window;
    };
    struct Boot {
        double seconds = 0.0; ///< wall time from the window's creation to the interactive menu
        int frames = 0;       ///< logic frames stepped to get there
    };
    /// What is in play on the stage right now.
    struct Census {
        int enemies = 0;  ///< members of the level's squadrons (formation and attackers)
        int onScreen = 0; ///< of those, inside the screen
        int bullets = 0;  ///< live bullets, the ship's and the enemies'
        int pickups = 0;  ///< crystals, coins and upgrades falling
    };

    GameScene();
    explicit GameScene(Options options);
    ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    /// Starts the shell and steps frames (drawing each) until the main menu takes a touch.
    /// Throws std::runtime_error when it is not reached within `frameLimit` frames and a minute
    /// (on a loaded machine the pictures can take longer than the frames).
    Boot bootToMainMenu(int frameLimit = 900);
    /// The main menu is up, the splash gone, no overlay, and its play button takes a touch.
    bool menuInteractive() const;

    /// Enters Earth level `level` (1..6) afresh, as a planet return does, and flies it until it
    /// has started and then `warmupFrames` frames more (drawn). False, with `why`, when it could
    /// not be reached or left play during the warm-up.
    bool enterLevel(int level, int warmupFrames, std::string& why);
    /// The same for level `level` (1..) of the planet of application state `planetState`
    /// (`ModelLocator::APP_STATE_MARS`), or of the endless mode (`APP_STATE_ENDLESS`, level 1).
    bool enterLevel(const std::string& planetState, int level, int warmupFrames, std::string& why);
    /// The longest frame, in wall seconds, of the last entry up to the level's start.
    double entryFrameSeconds() const { return _entryFrameSeconds; }
    /// Every frame of the last entry, from the state change to the level's start: wall seconds
    /// of its logic (the engine's frame, frame tasks included) and of its drawing, and the CPU
    /// seconds of the game's thread in the whole frame (what a busy machine's waits leave out).
    struct EntryFrame {
        double logic = 0.0;
        double drawing = 0.0;
        double cpu = 0.0;
    };
    const std::vector<EntryFrame>& entryFrames() const { return _entryFrames; }
    /// The level entered last is still the one on the stage, started, and the run goes on.
    bool inPlay() const;
    /// True once the level entered last is no longer the stage: a frame has built the next one.
    bool levelReplaced() const;
    /// Frames since the level entered last started.
    int levelFrame() const { return _levelFrame; }

    /// One logic frame: the pilot's input, then the engine's frame (root scheduler, stage
    /// schedulers, the stage's collision pass, tweens).
    /// `frames` frames on the main menu, drawn, with no pilot: a player looking at the menu.
    void menuFrames(int frames);
    void logicFrame();
    /// Draws the stage into the offscreen target (in a window: draws and presents it).
    void renderFrame();

    Census census() const;
    engine::Engine& engine() { return *_engine; }
    engine::SdlRenderBackend& backend();
    playfield::Autopilot& pilot() { return _pilot; }
    /// The draw census in front of the renderer; nullptr unless asked for.
    DrawCensus* drawCensus() { return _census.get(); }
    /// Writes the program's state dump (every visible object with its texture and bounds).
    void dumpTree(const std::filesystem::path& file);

private:
    Options _options;
    std::filesystem::path _save;
    std::shared_ptr<DrawCensus> _census;
    std::unique_ptr<engine::SdlWindow> _window;
    std::unique_ptr<engine::Engine> _engine;
    playfield::Autopilot _pilot;
    std::weak_ptr<AStage> _level; // weak: a next level may reuse the old one's address
    std::string _planetState;
    int _levelFrame = 0;
    double _entryFrameSeconds = 0.0;
    std::vector<EntryFrame> _entryFrames;
    bool _booted = false;
    engine::AssetManager::Pictures _picturesBefore = engine::AssetManager::Pictures::WaitInStep;
};

/// Peak resident memory of this process so far, in MiB.
double peakRssMiB();

} // namespace support
