#pragma once

#include "engine/geom/Point.h"
#include "engine/sdl/RendererChoice.h"

#include <memory>
#include <optional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlRenderBackend;

struct WindowConfig {
    int width = 540; ///< the game's screen in pixels (fixed for the run)
    int height = 960;
    bool fullscreen = false;
    /// SDL's dummy video driver and software renderer: no display needed, frames never block.
    bool headless = false;
    /// `--renderer`; nullopt: SDL_RENDER_DRIVER, else the automatic choice (see chooseRenderer).
    /// Headless always draws with the software renderer.
    std::optional<RendererRequest> renderer;
    std::string title = "Ostrevane";
};

/// The SDL window (or the headless stand-in) with its renderer. In a window the game draws
/// straight into it at SDL's logical size width x height, letterboxed, so the window may be
/// resized freely; headless it draws into a fixed width x height target, the same pixels on
/// every run. Initialises SDL video itself and quits it on destruction.
class SdlWindow {
public:
    /// Throws std::runtime_error when SDL video, the window or the renderer fail.
    explicit SdlWindow(const WindowConfig& config);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    const std::shared_ptr<SdlRenderBackend>& renderBackend() const { return _backend; }
    /// Shows the frame drawn (nothing to do headless).
    void present();
    /// A point in window coordinates (SDL mouse units) to the game's screen pixels.
    Point windowToScreen(float x, float y) const;
    /// A normalised touch position (0..1 of the window) to the game's screen pixels.
    Point normalizedToScreen(float x, float y) const;
    bool headless() const { return _config.headless; }
    /// The render driver in use, as SDL names it ("software", "opengl", ...).
    const std::string& rendererName() const { return _rendererName; }
    SDL_Window* sdlWindow() const { return _window; }
    SDL_Renderer* sdlRenderer() const { return _renderer; }

private:
    struct Box {
        float x, y, w, h;
    };
    Box letterbox(int outW, int outH) const;

    WindowConfig _config;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::shared_ptr<SdlRenderBackend> _backend;
    std::string _rendererName;
};

} // namespace engine
