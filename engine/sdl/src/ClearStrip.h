#pragma once

#include <cstdint>
#include <vector>

struct SDL_PixelFormat;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// Clears a target of 4-byte pixels by copying rows of the colour from a strip it keeps. SDL's
/// own clear fills with non-temporal stores (past the cache), several times slower here than
/// copies of a strip that stays in the cache, and the frame is read back at once by the draws
/// over it. The strip is made with the backend, never in a frame.
class ClearStrip {
public:
    /// A strip for targets `width` pixels wide in SDL pixel format `format`; unusable (see
    /// ready()) when the texture cannot be made.
    ClearStrip(SDL_Renderer* renderer, std::uint32_t format, int width);
    ~ClearStrip();
    ClearStrip(const ClearStrip&) = delete;
    ClearStrip& operator=(const ClearStrip&) = delete;

    bool ready() const { return _strip != nullptr; }
    /// Covers rows 0..height of the current target with the opaque colour 0xRRGGBB, whatever the
    /// clip (the renderer's clip is off meanwhile and set back to `clip`, nullptr for none).
    void clear(SDL_Renderer* renderer, std::uint32_t rgb, int height, const int* clip);

private:
    static constexpr int kRows = 16;
    SDL_Texture* _strip = nullptr;
    SDL_PixelFormat* _format = nullptr;
    std::vector<std::uint32_t> _pixels; ///< the strip's pixels, kept for a change of colour
    int _width = 0;
    std::int64_t _rgb = -1; ///< the colour in the strip; -1: none yet
};

} // namespace engine
