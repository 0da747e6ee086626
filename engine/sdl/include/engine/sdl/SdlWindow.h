#pragma once

#include "engine/geom/Point.h"

#include <memory>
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
    std::string title = "Ostrevane";
};

/// The SDL window (or the headless stand-in) with its renderer. The game draws into a fixed
/// width x height target; `present` scales it into the window, letterboxed, so the window may
/// be resized freely. Initialises SDL video itself and quits it on destruction.
class SdlWindow {
public:
    /// Throws std::runtime_error when SDL video, the window or the renderer fail.
    explicit SdlWindow(const WindowConfig& config);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    const std::shared_ptr<SdlRenderBackend>& renderBackend() const { return _backend; }
    /// Shows the last frame drawn into the target (nothing to do headless).
    void present();
    /// A point in window coordinates (SDL mouse units) to the game's screen pixels.
    Point windowToScreen(float x, float y) const;
    /// A normalised touch position (0..1 of the window) to the game's screen pixels.
    Point normalizedToScreen(float x, float y) const;
    bool headless() const { return _config.headless; }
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
};

} // namespace engine
