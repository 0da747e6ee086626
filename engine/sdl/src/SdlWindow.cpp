/*
 * Opens an SDL window, or a hidden one for headless runs, and hands its renderer to a shared
 * render backend. The constructor's order matters: hints and the driver choice come before the
 * video subsystem starts, then window, renderer and backend are built on each other, and a failing
 * step takes down the window and renderer made before it. The destructor goes the opposite way.
 * The point conversions map window positions back into the configured frame, using the same
 * centred box that the letterbox arithmetic yields.
 */
#include "engine/sdl/SdlWindow.h"

#include "engine/core/Log.h"
#include "engine/sdl/SdlMemory.h"
#include "engine/sdl/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace engine {

namespace {
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("window: " + what + " (" + SDL_GetError() + ")");
}
} // namespace

SdlWindow::SdlWindow(const WindowConfig& config) : _config(config) {
    static_cast<void>(SdlMemory::installed()); // SDL's memory comes from the engine's arena from before main
    // Both sizes are divisors in letterbox(), so zero must never get past this check.
    if (config.width <= 0 || config.height <= 0)
        throw std::runtime_error("window: bad size");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0"); // the mouse is touch 0 through our own mapping
    if (config.headless) {
        // SDL picks its video driver while the video subsystem starts, so this has to be set
        // before SDL_InitSubSystem. The final 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    std::string reason;
    if (!config.headless) {
        const char* env = SDL_getenv("SDL_RENDER_DRIVER");
        const RendererChoice choice =
            chooseRenderer(config.renderer, env ? env : "", probeGlRenderer, systemGpuDeviceCheck());
        // A hint of normal priority loses to an environment variable of the same name. The
        // variable has already been weighed by chooseRenderer, so the choice is set with override
        // priority to win over it.
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, choice.driver.c_str(), SDL_HINT_OVERRIDE);
        reason = choice.reason;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        fail("cannot start SDL video");
    // The result is ignored on purpose: a device without sensors still gets its window.
    if (!config.headless)
        SDL_InitSubSystem(SDL_INIT_SENSOR); // tilt from an accelerometer, where there is one

    Uint32 flags = config.headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (config.fullscreen && !config.headless)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.width, config.height, flags);
    if (!_window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        fail("cannot open a window");
    }
    // Headless (and tests) never wait for vsync; the desktop loop paces itself.
    _renderer = SDL_CreateRenderer(_window, -1, config.headless ? SDL_RENDERER_SOFTWARE : 0);
    if (!_renderer && !config.headless) {
        // SDL's error text is read before the second attempt, which could overwrite it.
        reason += "; " + std::string(SDL_GetError()) + ", so the software renderer";
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!_renderer) {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        fail("cannot make a renderer");
    }
    // Zeroed first, so a failed query leaves the name null and the next line turns it into an
    // empty string.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_renderer, &info);
    _rendererName = info.name ? info.name : "";
    if (!config.headless) {
        // Letterboxed into the window by SDL itself: no frame-sized copy in between.
        SDL_RenderSetLogicalSize(_renderer, config.width, config.height);
        Log::write("renderer: " + _rendererName + " (" + reason + ")");
    }
    // A constructor that throws never gets its destructor run, so the raw SDL handles are released
    // by hand here.
    try {
        _backend = std::make_shared<SdlRenderBackend>(_renderer, config.width, config.height,
                                                      config.headless ? SdlRenderBackend::Output::Target
                                                                      : SdlRenderBackend::Output::Window);
    } catch (...) {
        SDL_DestroyRenderer(_renderer);
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw;
    }
}

SdlWindow::~SdlWindow() {
    _backend->detach(); // textures go before their renderer, even if others still hold the backend
    _backend.reset();
    SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
    // The sensor subsystem may not have started, so it is only quit when SDL reports it running.
    if (SDL_WasInit(SDL_INIT_SENSOR))
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Scales the frame by the smaller of the two ratios and centres it. A 1000x500 frame in a
// 1200x1000 window gets s = min(1.2, 2) = 1.2, so the box is 1200x600 at (0, 200).
SdlWindow::Box SdlWindow::letterbox(int outW, int outH) const {
    const float s = std::min(float(outW) / float(_config.width), float(outH) / float(_config.height));
    const float w = _config.width * s, h = _config.height * s;
    return Box{(outW - w) * 0.5f, (outH - h) * 0.5f, w, h};
}

void SdlWindow::present() {
    if (_config.headless)
        return;
    SDL_RenderPresent(_renderer);
}

// Subtracts the box's corner and undoes its scale. With a 1000x500 frame in a 1200x1000 window, y
// = 500 becomes (500 - 200) * 500 / 600 = 250. Points on the bars are not clamped: y = 0 gives
// about -167.
Point SdlWindow::windowToScreen(float x, float y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    // An empty window would give a box of zero size and a division by zero below.
    if (w <= 0 || h <= 0)
        return Point(x, y);
    const Box b = letterbox(w, h);
    return Point((x - b.x) * float(_config.width) / b.w, (y - b.y) * float(_config.height) / b.h);
}

// Takes fractions of the whole window, bars included, so 0.5, 0.5 is the centre of the frame.
Point SdlWindow::normalizedToScreen(float x, float y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return windowToScreen(x * float(w), y * float(h));
}

} // namespace engine
