#pragma once

#include <cstdint>
#include <vector>

struct SDL_PixelFormat;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// Fills rectangles of a target of 4-byte pixels with opaque colours by copying rows of the
/// colour from strips it keeps, one colour a strip. SDL fills a row of 16 pixels or more with
/// non-temporal stores, which bypass the cache: for the frame's clear several times slower here
/// than copies of a strip that stays in the cache, and for a small rectangle far worse (each row
/// ends in plain stores into the lines the streamed ones just pushed out to memory, and the
/// frame is read back at once by the blends over it). A copy gives the fill's own pixels: the
/// strip holds the colour SDL's fill would map for the target's format, copied without a blend.
/// The strips are made with the backend, never in a frame.
class FillStrips {
public:
    /// Strips for targets `width` pixels wide in SDL pixel format `format`; unusable (see
    /// ready()) when the textures cannot be made.
    FillStrips(SDL_Renderer* renderer, std::uint32_t format, int width);
    ~FillStrips();
    FillStrips(const FillStrips&) = delete;
    FillStrips& operator=(const FillStrips&) = delete;

    bool ready() const { return !_strips.empty(); }
    /// Starts a frame: colours new to the strips may take the place of those unused longest.
    void beginFrame();
    /// Fills `rect` of the current target (already cut to the target and the clip in force) with
    /// the opaque colour 0xRRGGBB. False when no strip can take the colour in this frame (every
    /// strip was drawn from, or enough were filled anew): fill it some other way then.
    bool fill(SDL_Renderer* renderer, std::uint32_t rgb, const SDL_Rect& rect);
    /// Covers rows 0..height of the current target with the opaque colour 0xRRGGBB, whatever the
    /// clip (the renderer's clip is off meanwhile and set back to `clip`, nullptr for none).
    void clear(SDL_Renderer* renderer, std::uint32_t rgb, int height, const int* clip);

private:
    static constexpr int kRows = 16;
    static constexpr int kStrips = 8;      ///< colours held at a time
    static constexpr int kNewPerFrame = 4; ///< strips a frame may fill with a new colour
    struct Strip {
        SDL_Texture* texture = nullptr;
        std::int64_t rgb = -1;  ///< the colour in the strip; -1: none yet
        std::uint64_t used = 0; ///< the frame it was last drawn from
    };
    /// The strip holding `rgb`, filled now when none does; nullptr when none may be (see fill),
    /// unless `always` (the clear: it then takes the strip unused longest).
    SDL_Texture* stripFor(std::uint32_t rgb, bool always);
    void copyRows(SDL_Renderer* renderer, SDL_Texture* strip, const SDL_Rect& rect);

    std::vector<Strip> _strips;
    SDL_PixelFormat* _format = nullptr;
    std::vector<std::uint32_t> _pixels; ///< a strip's pixels, kept for a change of colour
    int _width = 0;
    int _stripWidth = 0;
    std::uint64_t _frame = 1;
    int _newThisFrame = 0;
};

} // namespace engine
