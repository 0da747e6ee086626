#pragma once
// What the SDL backend's tests draw with: a headless window of a given size, the draw command
// of an axis-aligned rectangle, and one frame's pixels.

#include "engine/geom/Rect.h"
#include "engine/render/RenderBackend.h"
#include "engine/sdl/SdlWindow.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace backend_test {

/// A headless window of `width` x `height`: SDL's software renderer drawing into its target.
inline std::unique_ptr<engine::SdlWindow> headlessWindow(int width, int height) {
    engine::WindowConfig config;
    config.width = width;
    config.height = height;
    config.headless = true;
    return std::make_unique<engine::SdlWindow>(config);
}

/// The rectangle (x, y, w, h) showing the region (u0, v0)-(u1, v1) of texture `t` (0: a fill).
inline engine::DrawCommand quad(engine::TextureId t, float x, float y, float w, float h, float u0 = 0,
                                float v0 = 0, float u1 = 1, float v1 = 1) {
    engine::DrawCommand c;
    c.texture = t;
    c.corners = {engine::QuadVertex{x, y, u0, v0}, engine::QuadVertex{x + w, y, u1, v0},
                 engine::QuadVertex{x, y + h, u0, v1}, engine::QuadVertex{x + w, y + h, u1, v1}};
    return c;
}

/// One frame of `backend`: the clear `clearColor`, then `draws` under `clip`; its pixels (RGBA,
/// empty when they cannot be read).
inline std::vector<std::uint8_t> frameOf(engine::RenderBackend& backend, std::uint32_t clearColor,
                                         const std::vector<engine::DrawCommand>& draws,
                                         const std::optional<engine::Rect>& clip = std::nullopt) {
    backend.beginFrame(clearColor);
    if (clip)
        backend.setClip(&*clip);
    for (const engine::DrawCommand& d : draws)
        backend.draw(d);
    backend.setClip(nullptr);
    backend.endFrame();
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    if (!backend.readPixels(px, w, h))
        px.clear();
    return px;
}

} // namespace backend_test
