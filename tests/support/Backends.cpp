#include "support/Backends.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/backend/SdlRenderBackend.h"
#include "engine/backend/SdlWindow.h"
#include "engine/render/NullRenderBackend.h"

namespace support {

Backends Backends::make(bool drawn, int width, int height) {
    Backends b;
    if (drawn) {
        engine::WindowConfig config;
        config.width = width;
        config.height = height;
        config.headless = true;
        b.window = std::make_shared<engine::SdlWindow>(config);
        b.render = b.window->renderBackend();
    } else {
        b.render = std::make_shared<engine::NullRenderBackend>(width, height);
    }
    b.audio = std::make_shared<engine::NullAudioBackend>();
    return b;
}

} // namespace support
