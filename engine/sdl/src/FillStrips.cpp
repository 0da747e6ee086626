/*
 * Draws opaque rectangles as copies from a small set of single-colour textures, replacing the
 * colour unused longest when a new one comes. Both fill and clear get their texture from stripFor
 * and lay it down with copyRows. They differ in that a fill may be refused while a clear may take
 * a strip already drawn from. beginFrame has to run once a frame, since the age of a strip and the
 * allowance of new colours are both counted from it.
 */
#include "FillStrips.h"

#include "PlainCopyWidth.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

FillStrips::FillStrips(SDL_Renderer* renderer, std::uint32_t format, int width) : _width(width) {
    if (SDL_BYTESPERPIXEL(format) != 4 || width <= 0)
        return;
    _stripWidth = plainCopyWidth(width);
    _format = SDL_AllocFormat(format);
    if (!_format)
        return;
    for (int i = 0; i < kStrips; ++i) {
        SDL_Texture* t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, _stripWidth, kRows);
        // A failure part way keeps the strips already made: fewer colours then fit at a time.
        if (!t)
            break;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        _strips.push_back(Strip{t});
    }
    if (_strips.empty())
        return;
    _pixels.resize(std::size_t(_stripWidth) * kRows);
}

FillStrips::~FillStrips() {
    for (const Strip& s : _strips)
        SDL_DestroyTexture(s.texture);
    if (_format)
        SDL_FreeFormat(_format);
}

void FillStrips::beginFrame() {
    ++_frame;
    _newThisFrame = 0;
}

SDL_Texture* FillStrips::stripFor(std::uint32_t rgb, bool always) {
    rgb &= 0xFFFFFFu;
    Strip* oldest = nullptr;
    for (Strip& s : _strips) {
        if (s.rgb == std::int64_t(rgb)) {
            s.used = _frame;
            return s.texture;
        }
        // A strip never filled has used at 0 while _frame starts at 1, so it is taken before one
        // that holds a colour.
        if (!oldest || s.used < oldest->used)
            oldest = &s;
    }
    // A strip drawn from in this frame keeps its colour: SDL would have to draw the copies
    // queued from it first.
    if (!oldest || (!always && (oldest->used == _frame || _newThisFrame >= kNewPerFrame)))
        return nullptr;
    // A clear counts here too: after one in a new colour, fills may bring in three more in that
    // frame.
    ++_newThisFrame;
    oldest->rgb = rgb;
    oldest->used = _frame;
    std::fill(_pixels.begin(), _pixels.end(),
              SDL_MapRGBA(_format, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255));
    SDL_UpdateTexture(oldest->texture, nullptr, _pixels.data(), _stripWidth * 4);
    return oldest->texture;
}

void FillStrips::copyRows(SDL_Renderer* renderer, SDL_Texture* strip, const SDL_Rect& rect) {
    for (int y = rect.y; y < rect.y + rect.h; y += kRows) {
        const int rows = std::min(kRows, rect.y + rect.h - y);
        const SDL_Rect src{0, 0, rect.w, rows}, dst{rect.x, y, rect.w, rows};
        SDL_RenderCopy(renderer, strip, &src, &dst);
    }
}

bool FillStrips::fill(SDL_Renderer* renderer, std::uint32_t rgb, const SDL_Rect& rect) {
    // An empty rectangle counts as filled; one wider than the target width given at construction
    // is refused.
    if (rect.w <= 0 || rect.h <= 0 || rect.w > _width)
        return rect.w <= 0 || rect.h <= 0;
    SDL_Texture* strip = stripFor(rgb, false);
    if (!strip)
        return false;
    copyRows(renderer, strip, rect);
    return true;
}

void FillStrips::clear(SDL_Renderer* renderer, std::uint32_t rgb, int height, const int* clip) {
    SDL_Texture* strip = ready() ? stripFor(rgb, true) : nullptr;
    if (!strip)
        return;
    if (clip)
        SDL_RenderSetClipRect(renderer, nullptr);
    copyRows(renderer, strip, SDL_Rect{0, 0, _width, height});
    if (clip) {
        const SDL_Rect r{clip[0], clip[1], clip[2], clip[3]};
        SDL_RenderSetClipRect(renderer, &r);
    }
}

} // namespace engine
