#pragma once

#include "engine/geom/Rect.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Backend handle of an uploaded texture; 0 means "no texture".
using TextureId = std::uint32_t;

/// One corner of a quad: position in target pixels, texture coordinates in [0, 1] of the whole
/// backend texture (beyond [0, 1] only on repeating textures).
struct QuadVertex {
    float x = 0.f, y = 0.f;
    float u = 0.f, v = 0.f;
};

/// One textured or solid quad. Corners: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
struct DrawCommand {
    TextureId texture = 0; ///< 0: a solid quad of `color`
    std::array<QuadVertex, 4> corners{};
    std::uint32_t color = 0xFFFFFF; ///< 0xRRGGBB: the solid colour, or a tint multiplied in
    float alpha = 1.f;              ///< 0..1
};

/// Counters of one frame, reset by beginFrame.
struct RenderStats {
    int drawCalls = 0;
    int textureSwitches = 0;
};

/// What draws: the SDL renderer (window or offscreen), or the null backend in tests.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    /// Uploads straight-alpha RGBA pixels (row-major, 4 bytes a pixel: R, G, B, A).
    [[nodiscard]] virtual TextureId createTexture(int width, int height, const std::uint8_t* rgba,
                                                  bool repeat) = 0;
    virtual void destroyTexture(TextureId id) = 0;

    /// Size of the render target in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void beginFrame(std::uint32_t clearColor) = 0;
    virtual void draw(const DrawCommand& command) = 0;
    /// Clips later draws to `rect` (target pixels); nullptr removes the clip.
    virtual void setClip(const Rect* rect) = 0;
    virtual void endFrame() = 0;

    /// Reads the last finished frame as RGBA rows; false when the backend keeps no pixels.
    [[nodiscard]] virtual bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;

    virtual const RenderStats& stats() const = 0;
};

} // namespace engine
