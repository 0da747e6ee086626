/*
 * Picks the render backend a test engine runs on, taking it from a headless SDL window or from the
 * null backend, and pairs either with null audio.
 */
#include "support/Backends.h"

#include "engine/null/NullAudioBackend.h"
#include "engine/null/NullRenderBackend.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlWindow.h"

namespace support {

Backends Backends::make(bool drawn, int width, int height) {
    Backends b;
    if (drawn) {
        engine::WindowConfig config;
        config.width = width;
        config.height = height;
        config.headless = true;
        b.window = std::make_shared<engine::SdlWindow>(config);
        // The window makes the renderer, so both are handed out together.
        b.render = b.window->renderBackend();
    } else {
        b.render = std::make_shared<engine::NullRenderBackend>(width, height);
    }
    b.audio = std::make_shared<engine::NullAudioBackend>();
    return b;
}

} // namespace support
