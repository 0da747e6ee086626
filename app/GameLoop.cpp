#include "GameLoop.h"

#include "GameShell.h"
#include "ScriptedInput.h"
#include "WindowLayerInput.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/debug/Screenshot.h"
#include "engine/debug/TreeDump.h"
#include "engine/display/Stage.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSupport.h"
#include "engine/sdl/SdlAudioBackend.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace app {

namespace {

class Captures {
public:
    explicit Captures(const Options& o) : _shots(o.screenshots), _dumps(o.dumps) {}
    bool wantsPicture(std::uint64_t frame) const { return due(_shots, frame); }
    /// Writes what is due at `frame`; the picture must already be drawn.
    void write(std::uint64_t frame, engine::Engine& engine) {
        for (const FrameFile& f : _shots) {
            if (f.frame == frame)
                engine::saveScreenshot(*engine.renderBackend(), f.file);
        }
        for (const FrameFile& f : _dumps) {
            if (f.frame != frame)
                continue;
            if (f.file.has_parent_path())
                std::filesystem::create_directories(f.file.parent_path());
            std::ofstream out(f.file);
            out << engine::TreeDump::dump(engine.stage(), frame).dump(2) << "\n";
            if (!out)
                throw std::runtime_error(f.file.string() + ": cannot write the state dump");
        }
    }

private:
    static bool due(const std::vector<FrameFile>& list, std::uint64_t frame) {
        for (const FrameFile& f : list) {
            if (f.frame == frame)
                return true;
        }
        return false;
    }
    std::vector<FrameFile> _shots, _dumps;
};

/// One picture: the engine's stage, then the game's window layer above it, in the same frame.
/// False while the engine's rendering is suspended (the last picture stays).
bool drawFrame(engine::Engine& engine, engine::RenderSupport& support, bool evenIfSuspended = false) {
    if (engine.isRenderingSuspended() && !evenIfSuspended)
        return false;
    support.renderFrame(engine.stage());
    drawWindowLayer(support, support.viewMatrix());
    engine.renderBackend()->endFrame();
    return true;
}

} // namespace

int runGame(const Options& options) {
    std::error_code ec;
    if (!std::filesystem::is_directory(options.installDir, ec)) {
        throw std::runtime_error("install folder '" + options.installDir.string() +
                                 "' not found (build it, or point --install-dir at it)");
    }
    std::optional<ScriptedInput> script;
    if (!options.inputFile.empty())
        script = ScriptedInput::load(options.inputFile);

    // The game shows a placeholder for a missing texture instead of stopping.
    engine::AssetManager::setDefaultMissingNames(engine::AssetManager::MissingNames::Placeholder);
    // Nothing waiting for a load starts before its pictures are on their textures. In a window
    // no frame waits for a decoding: the load ends in the frame its last picture is uploaded.
    // Headless frames are stepped, not timed: a step waits for its picture, so every load ends
    // in the same frame on every run and machine, and the pictures replay as the dumps do.
    engine::AssetManager::setDefaultPictures(options.headless
                                                 ? engine::AssetManager::Pictures::WaitInStep
                                                 : engine::AssetManager::Pictures::WaitOverFrames);

    decodeStartupPicturesAhead();
    struct DropPictures {
        ~DropPictures() { dropStartupPictures(); }
    } dropPictures;

    engine::WindowConfig config;
    config.width = options.windowWidth;
    config.height = options.windowHeight;
    config.fullscreen = options.fullscreen;
    config.headless = options.headless;
    config.renderer = options.renderer;
    engine::SdlWindow window(config);

    std::shared_ptr<engine::AudioBackend> audio;
    if (options.headless || options.noSound) {
        audio = std::make_shared<engine::NullAudioBackend>(false);
    } else {
        audio = std::make_shared<engine::SdlAudioBackend>();
    }

    engine::Engine engine(window.renderBackend(), audio);
    const int stateHook = engine::TreeDump::addExtension([&engine](nlohmann::json& j) {
        j["engine"] = {{"started", engine.isStarted()}, {"tilt", engine.tilt()}};
    });
    // Declared after the engine, so the game lets go of everything before the engine, the window
    // and SDL go (also when a frame throws).
    struct EndGame {
        int hook;
        ~EndGame() {
            endGame();
            engine::TreeDump::removeExtension(hook);
        }
    } endGameGuard{stateHook};
    engine.setRoot(createGameRoot(engine, options, options.headless ? nullptr : window.sdlWindow()));
    engine.start();
    engine::RenderSupport support(*engine.renderBackend());

    Captures captures(options);
    const auto lastFrame = options.lastFrame();
    auto toScreen = [&window](float x, float y) { return window.windowToScreen(x, y); };
    // Every finger goes to the window layer first; what it does not take goes to the engine.
    auto touch = [&engine](int id, engine::TouchPhase phase, engine::Point p) {
        if (!windowLayerTakesTouch(id, phase, p))
            engine.queueTouch(id, phase, p.x, p.y);
    };
    std::uint64_t frame = 0;
    // One logic frame; false once the game asked to quit in it: the run ends there, and nothing
    // of that frame or later is written.
    auto step = [&](engine::SdlInput* input) {
        ++frame;
        if (input)
            input->advance(engine::Engine::kFrameSeconds);
        if (script)
            script->deliver(frame, engine, toScreen, touch);
        engine.advanceFrame();
        if (gameQuitRequested())
            return false;
        if (captures.wantsPicture(frame))
            drawFrame(engine, support);
        captures.write(frame, engine);
        return true;
    };

    if (options.headless) {
        while (!lastFrame || frame < *lastFrame) {
            if (!step(nullptr))
                break;
        }
    } else {
        engine::SdlInput engineInput(engine, window);
        engineInput.setSecondFingerSpot(secondFingerSpot);
        WindowLayerInput input(engineInput, window, windowLayerTakesTouch);
        engine::FrameClock clock;
        Uint64 last = SDL_GetPerformanceCounter();
        const double ticks = double(SDL_GetPerformanceFrequency());
        bool running = true;
        while (running && (!lastFrame || frame < *lastFrame)) {
            running = input.poll();
            const Uint64 now = SDL_GetPerformanceCounter();
            const int due = clock.frames(double(now - last) / ticks);
            last = now;
            for (int i = 0; running && i < due && (!lastFrame || frame < *lastFrame); ++i)
                running = step(&engineInput);
            // A window uncovered or resized while the game is stopped (paused, away) gets its last
            // frame drawn again; no logic frame runs for it.
            const bool repaint = engineInput.takeRepaint();
            if (running &&
                ((due > 0 && drawFrame(engine, support)) || (repaint && drawFrame(engine, support, true))))
                window.present();
            // Sleeps until the next frame is due, rounded up to SDL's whole milliseconds: waking
            // early would only spin through the loop (events, clock) until it is. A frame due a
            // little late is run then; the clock carries the difference.
            const double wait = clock.untilNext();
            if (running && wait > 0.0)
                SDL_Delay(Uint32(std::ceil(wait * 1000.0)));
        }
    }
    return 0;
}

} // namespace app
