/*
 * Covers a render target with one opaque colour by copying a 16-row texture down it. The
 * constructor makes the texture once, and a clear repaints it only when the colour differs from
 * the last one. Without the texture a clear draws nothing, so ready() has to be asked first.
 */
#include "ClearStrip.h"

#include "PlainCopyWidth.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

ClearStrip::ClearStrip(SDL_Renderer* renderer, std::uint32_t format, int width) : _width(width) {
    if (SDL_BYTESPERPIXEL(format) != 4 || width <= 0)
        return;
    const int stripWidth = plainCopyWidth(width);
    _format = SDL_AllocFormat(format);
    _strip =
        _format ? SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, stripWidth, kRows) : nullptr;
    if (!_strip)
        return;
    SDL_SetTextureBlendMode(_strip, SDL_BLENDMODE_NONE);
    _pixels.resize(std::size_t(stripWidth) * kRows);
}

ClearStrip::~ClearStrip() {
    if (_strip)
        SDL_DestroyTexture(_strip);
    if (_format)
        SDL_FreeFormat(_format);
}

void ClearStrip::clear(SDL_Renderer* renderer, std::uint32_t rgb, int height, const int* clip) {
    if (!_strip)
        return;
    rgb &= 0xFFFFFFu;
    if (_rgb != std::int64_t(rgb)) {
        _rgb = rgb;
        std::fill(_pixels.begin(), _pixels.end(),
                  SDL_MapRGBA(_format, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255));
        // The pitch is the strip's own row, not the target's: for width 540 it is 541 pixels, 8656
        // / 16 * 4 = 2164 bytes.
        SDL_UpdateTexture(_strip, nullptr, _pixels.data(), int(_pixels.size() / kRows) * 4);
    }
    if (clip)
        SDL_RenderSetClipRect(renderer, nullptr);
    for (int y = 0; y < height; y += kRows) {
        // A height of 100 ends with a copy of 4 rows at y = 96.
        const int rows = std::min(kRows, height - y);
        const SDL_Rect src{0, 0, _width, rows}, dst{0, y, _width, rows};
        SDL_RenderCopy(renderer, _strip, &src, &dst);
    }
    if (clip) {
        const SDL_Rect r{clip[0], clip[1], clip[2], clip[3]};
        SDL_RenderSetClipRect(renderer, &r);
    }
}

} // namespace engine
