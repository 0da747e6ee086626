#pragma once

#include <memory>

namespace engine {
class NullAudioBackend;
class RenderBackend;
class SdlWindow;
} // namespace engine

namespace support {

/// What a test engine draws and plays on, with no display: the null render backend, or SDL's
/// software renderer behind a headless window when the frames must be drawn (screenshots).
/// Sound always goes to the null audio backend, which records what was played.
struct Backends {
    /// `drawn` picks SDL's software renderer; `width` x `height` is the screen in pixels.
    static Backends make(bool drawn, int width = 540, int height = 960);

    std::shared_ptr<engine::SdlWindow> window; ///< only when drawn
    std::shared_ptr<engine::RenderBackend> render;
    std::shared_ptr<engine::NullAudioBackend> audio;
};

} // namespace support
