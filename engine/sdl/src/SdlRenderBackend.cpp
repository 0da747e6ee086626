#include "engine/sdl/SdlRenderBackend.h"

#include "FillStrips.h"
#include "PlainCopyWidth.h"
#include "ScaledTextureCache.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
constexpr float kEps = 1e-3f;

bool near(float a, float b) {
    return std::fabs(a - b) <= kEps;
}

/// An atlas page, as opposed to a picture made for one screen or one text.
bool isPage(int width, int height) {
    constexpr long kPagePixels = 512L * 512L;
    return long(width) * long(height) >= kPagePixels;
}

bool allOpaque(const std::uint8_t* rgba, std::size_t pixels) {
    if (!rgba)
        return false;
    for (std::size_t i = 0; i < pixels; ++i) {
        if (rgba[i * 4 + 3] != 255)
            return false;
    }
    return true;
}

float snapped(float size) {
    const float whole = std::round(size);
    return std::fabs(size - whole) < 1e-3f ? whole : size;
}

SDL_Color colorOf(const DrawCommand& c) {
    return SDL_Color{Uint8(c.color >> 16), Uint8(c.color >> 8), Uint8(c.color),
                     Uint8(std::lround(std::clamp(c.alpha, 0.f, 1.f) * 255.f))};
}
} // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, int width, int height, Output output)
    : _renderer(renderer), _width(width), _height(height), _scaled(std::make_unique<ScaledTextureCache>()),
      _output(output) {
    _opaqueFormat = SDL_PIXELFORMAT_ARGB8888;
    if (output == Output::Window) {
        // SDL's software renderer draws into the window's own surface (often XRGB8888): opaque
        // pictures in that format are plain copies there, converted ones go pixel by pixel.
        SDL_RendererInfo info{};
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
        if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string(info.name) == "software" &&
            SDL_BYTESPERPIXEL(format) == 4 && !SDL_ISPIXELFORMAT_ALPHA(format)) {
            _opaqueFormat = format;
            _scaled->setUnderFormat(format);
            _fills = std::make_unique<FillStrips>(renderer, format, width);
        }
        return;
    }
    // SDL's software renderer blends a picture without an alpha channel at an alpha below full
    // (a backdrop faded to half) with a fast per-picture blit, while a picture with one goes
    // through its generic pixel-by-pixel blitter, eight times slower: opaque pictures and the
    // target carry no alpha channel there (the target's alpha is never read: `readPixels` makes
    // every pixel opaque). Pictures with transparent pixels keep theirs.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string(info.name) == "software") {
        _opaqueFormat = SDL_PIXELFORMAT_RGB888;
        _scaled->setUnderFormat(_opaqueFormat);
        _fills = std::make_unique<FillStrips>(renderer, _opaqueFormat, width);
    }
    _target = SDL_CreateTexture(renderer, _opaqueFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!_target) {
        throw std::runtime_error("render: cannot make a " + std::to_string(width) + "x" +
                                 std::to_string(height) + " render target (" + SDL_GetError() + ")");
    }
}

SdlRenderBackend::~SdlRenderBackend() {
    detach();
}

int SdlRenderBackend::scaledCopies() const {
    return _scaled->copies();
}
std::size_t SdlRenderBackend::scaledCopyBytes() const {
    return _scaled->bytes();
}

void SdlRenderBackend::detach() {
    if (!_renderer)
        return;
    _scaled->clear();
    _fills.reset();
    for (auto& [id, t] : _textures)
        SDL_DestroyTexture(t.texture);
    _textures.clear();
    if (_target && _target != _windowFrame)
        SDL_DestroyTexture(_target);
    if (_windowFrame)
        SDL_DestroyTexture(_windowFrame);
    _target = nullptr;
    _windowFrame = nullptr;
    _renderer = nullptr;
}

TextureId SdlRenderBackend::createTexture(int width, int height, const std::uint8_t* rgba, bool repeat) {
    if (!_renderer)
        return 0;
    // An atlas page comes in with a screen change (its decoded pixels are still held too): the
    // copies nothing drew lately make room first.
    if (isPage(width, height))
        _scaled->dropIdle();
    // Stored in the target's own format, so the software renderer blits without converting.
    const bool opaque = allOpaque(rgba, std::size_t(width) * std::size_t(height));
    const Uint32 format = opaque ? _opaqueFormat : Uint32(SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* texture = SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture)
        return 0;
    // Converted in bands, so a big atlas page needs no second full-size copy in memory.
    const int band = std::max(1, std::min(height, (256 * 1024) / std::max(1, width)));
    // The band's room stays between uploads: a page's upload neither clears nor faults in fresh memory.
    std::vector<std::uint8_t>& argb = _uploadBand;
    if (argb.size() < std::size_t(width) * band * 4)
        argb.resize(std::size_t(width) * band * 4);
    for (int y = 0; y < height; y += band) {
        const int rows = std::min(band, height - y);
        SDL_ConvertPixels(width, rows, SDL_PIXELFORMAT_RGBA32, rgba + std::size_t(y) * width * 4, width * 4,
                          format, argb.data(), width * 4);
        const SDL_Rect r{0, y, width, rows};
        SDL_UpdateTexture(texture, &r, argb.data(), width * 4);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const TextureId id = _nextId++;
    _textures[id] = Tex{texture, width, height, repeat, opaque};
    return id;
}

void SdlRenderBackend::destroyTexture(TextureId id) {
    auto it = _textures.find(id);
    if (it == _textures.end())
        return;
    _scaled->forget(id);
    // A page goes with a planet left: the copies nothing draws any more go with it, before the
    // next planet's pictures are decoded.
    if (isPage(it->second.width, it->second.height))
        _scaled->dropIdle();
    SDL_DestroyTexture(it->second.texture);
    _textures.erase(it);
    if (_lastTexture == id)
        _lastTexture = 0;
}

void SdlRenderBackend::beginFrame(std::uint32_t clearColor) {
    _stats = {};
    _lastTexture = 0;
    if (!_renderer)
        return;
    _scaled->beginFrame(++_frame);
    if (_fills)
        _fills->beginFrame();
    _clipOn = false;
    _scaledByWindow = false;
    if (_output == Output::Window)
        _target = windowFrameTarget();
    SDL_SetRenderTarget(_renderer, _target);
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Pictures laid over the clear and the clear's strip are drawn 1:1 only.
    _overClear = _scaled->underFormat() != 0 && !_scaledByWindow;
    // The clear waits for the first draw: a picture or fill covering the whole target replaces it.
    _pendingClear = clearColor;
}

void SdlRenderBackend::flushClear() {
    if (!_pendingClear)
        return;
    const std::uint32_t c = *_pendingClear;
    _pendingClear.reset();
    if (_overClear && _fills && _fills->ready()) {
        _fills->clear(_renderer, c, _height, _clipOn ? _clip : nullptr);
        return;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, Uint8(c >> 16), Uint8(c >> 8), Uint8(c), 255);
    SDL_RenderClear(_renderer); // the whole target, whatever the clip
}

SDL_Texture* SdlRenderBackend::windowFrameTarget() {
    SDL_SetRenderTarget(_renderer, nullptr);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(_renderer, &outW, &outH); // the window's: no target is set now
    if (outW == _width && outH == _height)
        return nullptr; // 1:1: straight into the window
    // Any other size (a resized or full-screen window): the frame is drawn at its own size and
    // the whole picture is scaled into the window once, in endFrame. Every sprite scaled twice
    // (to the frame, then to the window), each time cut down to whole pixels, would lose rows
    // and columns of the pixel fonts; one filtered scale of the finished frame loses none.
    if (!_windowFrame) {
        _windowFrame = SDL_CreateTexture(_renderer, _opaqueFormat, SDL_TEXTUREACCESS_TARGET, _width, _height);
        if (!_windowFrame) {
            Log::write("render: no " + std::to_string(_width) + "x" + std::to_string(_height) +
                       " frame for the scaled window (" + SDL_GetError() + "); drawing into it directly");
            _windowFrameFailed = true;
        }
    }
    _scaledByWindow = _windowFrameFailed;
    return _windowFrameFailed ? nullptr : _windowFrame;
}

void SdlRenderBackend::showWindowFrame() {
    SDL_SetRenderTarget(_renderer, nullptr);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(_renderer, &outW, &outH); // the window's: no target is set now
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer); // the bars beside the picture
    const bool smaller = outW < _width || outH < _height;
    SDL_SetTextureScaleMode(_windowFrame, smaller ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(_windowFrame, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(_windowFrame, 255, 255, 255);
    SDL_SetTextureAlphaMod(_windowFrame, 255);
    SDL_RenderCopy(_renderer, _windowFrame, nullptr, nullptr); // SDL's logical size letterboxes it
}

bool SdlRenderBackend::coversTarget(const DrawCommand& c) const {
    return colorOf(c).a == 255 && coversTargetArea(c);
}

bool SdlRenderBackend::coversTargetArea(const DrawCommand& c) const {
    if (_clipOn)
        return false;
    const QuadVertex &p0 = c.corners[0], &p1 = c.corners[1], &p2 = c.corners[2], &p3 = c.corners[3];
    if (!(near(p0.y, p1.y) && near(p0.x, p2.x) && near(p3.x, p1.x) && near(p3.y, p2.y)))
        return false;
    // Whole pixels from 0 to the size, or a pixel beyond on both sides (however SDL rounds).
    auto spans = [](float a, float b, int size) {
        const float lo = std::min(a, b), hi = std::max(a, b);
        return (lo == 0.f && hi >= float(size)) || (lo <= -1.f && hi >= float(size) + 1.f);
    };
    return spans(p0.x, p1.x, _width) && spans(p0.y, p2.y, _height);
}

void SdlRenderBackend::endFrame() {
    if (!_renderer)
        return;
    flushClear();
    if (_output == Output::Window && _target) {
        showWindowFrame();
        _target = nullptr;
    }
    SDL_RenderFlush(_renderer);
}

void SdlRenderBackend::setClip(const Rect* rect) {
    if (!_renderer)
        return;
    if (!rect) {
        _clipOn = false;
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const int x0 = int(std::floor(rect->x)), y0 = int(std::floor(rect->y));
    const int x1 = int(std::ceil(rect->right())), y1 = int(std::ceil(rect->bottom()));
    // SDL treats an empty clip as "no clip": keep a 1-pixel clip off the target instead.
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0)
        r = SDL_Rect{-2, -2, 1, 1};
    _clipOn = true;
    _clip[0] = r.x, _clip[1] = r.y, _clip[2] = r.w, _clip[3] = r.h;
    SDL_RenderSetClipRect(_renderer, &r);
}

void SdlRenderBackend::applyMods(SDL_Texture* texture, const DrawCommand& c, bool opaque) {
    const SDL_Color col = colorOf(c);
    SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(texture, col.a);
    // An opaque picture at full alpha covers what is under it: a plain copy gives the same pixels.
    SDL_SetTextureBlendMode(texture, opaque && col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

SDL_Texture* SdlRenderBackend::scaledCopy(const DrawCommand& c, const Tex& t, const SDL_Rect& src, int dw,
                                          int dh, int alpha, int flip) {
    // One copy serves every tint and fade of its draws (they are set on it for each draw): a
    // fade's first frames find the copy made before it.
    const SDL_Rect clip{_clip[0], _clip[1], _clip[2], _clip[3]};
    const ScaledTextureCache::Key key{c.texture, src.x, src.y, src.w, src.h, dw, dh, alpha, -1, flip};
    return _scaled->find(_renderer, key, t.texture, _target, _clipOn ? &clip : nullptr);
}

void SdlRenderBackend::draw(const DrawCommand& c) {
    ++_stats.drawCalls;
    if (!_renderer)
        return;
    if (c.texture == 0) {
        if (coversTarget(c)) {
            _pendingClear = c.color; // an opaque fill of the whole target is the frame's clear
            return;
        }
        flushClear();
        drawSolid(c);
        return;
    }
    auto it = _textures.find(c.texture);
    if (it == _textures.end())
        return;
    if (c.texture != _lastTexture) {
        ++_stats.textureSwitches;
        _lastTexture = c.texture;
    }
    const Tex& t = it->second;
    // A picture with transparent pixels over the whole target may be laid over the clear from
    // one copy (drawTiled): the clear waits until that is known.
    const bool overClear = _overClear && _pendingClear && !t.opaque && coversTargetArea(c);
    if (t.opaque && coversTarget(c))
        _pendingClear.reset(); // everything under an opaque picture of the whole target is hidden
    else if (!overClear)
        flushClear();
    const QuadVertex &p0 = c.corners[0], &p1 = c.corners[1], &p2 = c.corners[2], &p3 = c.corners[3];
    const float ex = p1.x - p0.x, ey = p1.y - p0.y; // top edge
    const float fx = p2.x - p0.x, fy = p2.y - p0.y; // left edge
    const bool parallelogram = near(p3.x, p0.x + ex + fx) && near(p3.y, p0.y + ey + fy);
    const bool uvRect = near(p1.v, p0.v) && near(p2.u, p0.u) && near(p3.u, p1.u) && near(p3.v, p2.v);
    // A size a hair under a whole pixel (float noise of the transforms) is that pixel: the
    // renderer cuts sizes down, and a glyph of six font pixels drawn five wide loses a column.
    const float w = snapped(std::hypot(ex, ey)), h = snapped(std::hypot(fx, fy));
    const bool square = w > 0.f && h > 0.f && std::fabs(ex * fx + ey * fy) <= kEps * w * h;
    if (!parallelogram || !uvRect || !square) {
        drawGeometry(c, t.texture, &t);
        return;
    }
    applyMods(t.texture, c, t.opaque);
    const float cross = ex * fy - ey * fx;
    const float vTop = cross > 0 ? p0.v : p2.v, vBottom = cross > 0 ? p2.v : p0.v;
    const float uLeft = p0.u, uRight = p1.u;
    const float uMin = std::min(uLeft, uRight), uMax = std::max(uLeft, uRight);
    const float vMin = std::min(vTop, vBottom), vMax = std::max(vTop, vBottom);
    const bool outside = uMin < -kEps || vMin < -kEps || uMax > 1.f + kEps || vMax > 1.f + kEps;
    const bool flipH = uRight < uLeft, flipV = vBottom < vTop;
    const double angle = std::atan2(double(ey), double(ex)) * 180.0 / M_PI;
    const bool upright = cross > 0 && std::fabs(angle) < 1e-4;
    if (outside && t.repeat && upright && !flipH && !flipV) {
        drawTiled(c, t, p0.x, p0.y, w, h);
        return;
    }
    flushClear();
    if (outside) {
        drawGeometry(c, t.texture, &t); // clamped
        return;
    }
    const SDL_Rect src{int(std::lround(uMin * t.width)), int(std::lround(vMin * t.height)),
                       int(std::lround((uMax - uMin) * t.width)), int(std::lround((vMax - vMin) * t.height))};
    if (upright && !flipH && !flipV) {
        // The renderer blits at whole pixels (sizes cut down): a size that differs from the
        // region's is a scaled blit, drawn from a pre-scaled copy where there is one.
        const int dw = int(w), dh = int(h);
        if (dw != src.w || dh != src.h) {
            if (SDL_Texture* copy = scaledCopy(c, t, src, dw, dh)) {
                applyMods(copy, c, t.opaque);
                if (!t.opaque && drawBands(copy, c, p0.x, p0.y))
                    return;
                const SDL_Rect whole{0, 0, dw, dh};
                const SDL_FRect dst{p0.x, p0.y, float(dw), float(dh)};
                SDL_RenderCopyF(_renderer, copy, &whole, &dst);
                return;
            }
        }
        const SDL_FRect dst{p0.x, p0.y, w, h};
        SDL_RenderCopyF(_renderer, t.texture, &src, &dst);
        return;
    }
    // SDL rotates about the centre of the unrotated rectangle.
    const float cx = p0.x + (ex + fx) * 0.5f, cy = p0.y + (ey + fy) * 0.5f;
    const SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
    const int flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
    // A mirrored sprite (a half turn is both mirrors) is drawn from a mirrored copy: SDL's
    // flipping blit makes and converts two pictures on the heap each draw.
    const bool halfTurn = std::fabs(std::fabs(angle) - 180.0) < 1e-4;
    if (halfTurn || std::fabs(angle) < 1e-4) {
        const int mirrored = halfTurn ? flip ^ (SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL) : flip;
        const int dw = int(w), dh = int(h);
        if (SDL_Texture* copy = scaledCopy(c, t, src, dw, dh, 255, mirrored)) {
            applyMods(copy, c, t.opaque);
            const SDL_Rect whole{0, 0, dw, dh};
            const SDL_FRect at{dst.x, dst.y, float(dw), float(dh)};
            SDL_RenderCopyF(_renderer, copy, &whole, &at);
            return;
        }
    }
    SDL_RenderCopyExF(_renderer, t.texture, &src, &dst, angle, nullptr, SDL_RendererFlip(flip));
}

bool SdlRenderBackend::drawBands(SDL_Texture* copy, const DrawCommand& c, float x, float y) {
    const auto& bands = _scaled->lastBands();
    const SDL_Color col = colorOf(c);
    // Untinted at full alpha only: there a blend leaves a transparent pixel as it was and puts
    // an opaque one's colour in place, exactly what skipping and copying it do. The software
    // renderer places a copy at its rectangle's position cut to whole pixels; the bands are
    // placed at that pixel, so each pixel lands where the whole copy would have put it.
    if (bands.empty() || _scaledByWindow || col.a != 255 || col.r != 255 || col.g != 255 || col.b != 255)
        return false;
    const int x0 = int(x), y0 = int(y);
    auto put = [&](const ScaledTextureCache::Band& b, int left, int right) {
        if (right <= left)
            return;
        const SDL_Rect src{left, b.y, right - left, b.rows};
        const SDL_FRect dst{float(x0 + left), float(y0 + b.y), float(right - left), float(b.rows)};
        SDL_RenderCopyF(_renderer, copy, &src, &dst);
    };
    auto shown = [&](const ScaledTextureCache::Band& b) {
        return b.right > b.left && y0 + b.y < _height && y0 + b.y + b.rows > 0 && x0 + b.left < _width &&
               x0 + b.right > 0;
    };
    for (const auto& b : bands) {
        if (!shown(b))
            continue;
        put(b, b.left, b.opaqueLeft);
        put(b, b.opaqueRight, b.right);
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
    for (const auto& b : bands) {
        if (shown(b))
            put(b, b.opaqueLeft, b.opaqueRight);
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlRenderBackend::drawTiled(const DrawCommand& c, const Tex& t, float x0, float y0, float w, float h) {
    const QuadVertex &p0 = c.corners[0], &p3 = c.corners[3];
    const float u0 = p0.u, u1 = p3.u, v0 = p0.v, v1 = p3.v;
    const float sx = w / (u1 - u0), sy = h / (v1 - v0); // target pixels per unit of UV
    // Tiles of a scaled picture come from one copy of it at the drawn scale: unscaled blits.
    // A picture with transparent pixels faded as a whole (a backdrop layer at half) comes from a
    // copy faded already, blended at full alpha.
    const int cw = int(std::lround(sx)), ch = int(std::lround(sy));
    if (_pendingClear && drawTiledOverClear(c, t, x0, y0, cw, ch))
        return;
    flushClear();
    const int alpha = colorOf(c).a;
    const int baked = !t.opaque && alpha > 0 && alpha < 255 ? alpha : 255;
    if (cw != t.width || ch != t.height || baked != 255) {
        if (SDL_Texture* copy = scaledCopy(c, t, SDL_Rect{0, 0, t.width, t.height}, cw, ch, baked)) {
            applyMods(copy, c, t.opaque);
            if (baked != 255)
                SDL_SetTextureAlphaMod(copy, 255);
            drawTiles(copy, u0, u1, v0, v1, x0, y0, cw, ch, float(cw), float(ch));
            return;
        }
    }
    drawTiles(t.texture, u0, u1, v0, v1, x0, y0, t.width, t.height, sx, sy);
}

bool SdlRenderBackend::drawTiledOverClear(const DrawCommand& c, const Tex& t, float x0, float y0, int cw,
                                          int ch) {
    const SDL_Color col = colorOf(c);
    // Only what the copy reproduces exactly: untinted, not hidden, whole-pixel tiles that meet
    // edge to edge (a seam or an overlap would blend differently from a copy).
    if (!_overClear || t.opaque || !coversTargetArea(c) || col.a == 0 || col.r != 255 || col.g != 255 ||
        col.b != 255 || x0 != std::floor(x0) || y0 != std::floor(y0))
        return false;
    const std::uint32_t under = *_pendingClear & 0xFFFFFFu;
    ScaledTextureCache::Key key{c.texture, 0, 0, t.width, t.height, cw, ch, col.a, std::int32_t(under)};
    SDL_Texture* copy = _scaled->find(_renderer, key, t.texture, _target, nullptr);
    if (!copy)
        return false;
    _pendingClear.reset();
    SDL_SetTextureColorMod(copy, 255, 255, 255);
    SDL_SetTextureAlphaMod(copy, 255);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
    const QuadVertex &p0 = c.corners[0], &p3 = c.corners[3];
    const SDL_Rect box = drawTiles(copy, p0.u, p3.u, p0.v, p3.v, x0, y0, cw, ch, float(cw), float(ch));
    fillAround(box, under); // what the tiles leave uncovered shows the clear, as before
    return true;
}

void SdlRenderBackend::fillAround(const SDL_Rect& box, std::uint32_t rgb) {
    const int x0 = std::clamp(box.x, 0, _width), x1 = std::clamp(box.x + box.w, 0, _width);
    const int y0 = std::clamp(box.y, 0, _height), y1 = std::clamp(box.y + box.h, 0, _height);
    const SDL_Rect strips[4] = {{0, 0, _width, y0},
                                {0, y1, _width, _height - y1},
                                {0, y0, x0, y1 - y0},
                                {x1, y0, _width - x1, y1 - y0}};
    bool set = false;
    for (const SDL_Rect& r : strips) {
        if (r.w <= 0 || r.h <= 0)
            continue;
        if (!set) {
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255);
            set = true;
        }
        SDL_RenderFillRect(_renderer, &r);
    }
}

SDL_Rect SdlRenderBackend::drawTiles(SDL_Texture* texture, float u0, float u1, float v0, float v1, float x0,
                                     float y0, int tw, int th, float sx, float sy) {
    // Unscaled tiles (sx, sy equal to the tile size) are laid edge to edge in whole pixels, so
    // each is a plain blit and no seam opens between them.
    const bool exact = sx == float(tw) && sy == float(th);
    float rowY = y0, right = x0;
    for (float ta = std::floor(v0); ta < v1; ta += 1.f) {
        const float a = std::max(v0, ta), b = std::min(v1, ta + 1.f);
        if (b - a <= 0.f)
            continue;
        const int sy0 = int(std::lround((a - ta) * th)), sy1 = int(std::lround((b - ta) * th));
        if (sy1 <= sy0)
            continue;
        float colX = x0;
        for (float tu = std::floor(u0); tu < u1; tu += 1.f) {
            const float l = std::max(u0, tu), r = std::min(u1, tu + 1.f);
            if (r - l <= 0.f)
                continue;
            const int sx0 = int(std::lround((l - tu) * tw)), sx1 = int(std::lround((r - tu) * tw));
            if (sx1 <= sx0)
                continue;
            const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
            if (exact) {
                const SDL_FRect dst{colX, rowY, float(src.w), float(src.h)};
                SDL_RenderCopyF(_renderer, texture, &src, &dst);
                colX += float(src.w);
                right = std::max(right, colX);
                continue;
            }
            const SDL_FRect dst{x0 + (l - u0) * sx, y0 + (a - v0) * sy, (r - l) * sx, (b - a) * sy};
            SDL_RenderCopyF(_renderer, texture, &src, &dst);
        }
        rowY += float(sy1 - sy0);
    }
    return SDL_Rect{int(x0), int(y0), int(right - x0), int(rowY - y0)};
}

void SdlRenderBackend::drawGeometry(const DrawCommand& c, SDL_Texture* texture, const Tex* info) {
    const SDL_Color col = colorOf(c);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const QuadVertex& q = c.corners[i];
        float u = q.u, w = q.v;
        if (info) {
            u = std::clamp(u, 0.f, 1.f);
            w = std::clamp(w, 0.f, 1.f);
        }
        v[i] = SDL_Vertex{SDL_FPoint{q.x, q.y}, col, SDL_FPoint{u, w}};
    }
    static const int kIndices[6] = {0, 1, 2, 1, 3, 2};
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND); // vertex alpha may fade even an opaque picture
    }
    SDL_RenderGeometry(_renderer, texture, v, 4, kIndices, 6);
}

void SdlRenderBackend::drawSolid(const DrawCommand& c) {
    const QuadVertex &p0 = c.corners[0], &p1 = c.corners[1], &p2 = c.corners[2], &p3 = c.corners[3];
    const bool axisAligned = near(p0.y, p1.y) && near(p0.x, p2.x) && near(p3.x, p1.x) && near(p3.y, p2.y);
    if (!axisAligned) {
        drawGeometry(c, nullptr, nullptr);
        return;
    }
    const SDL_Color col = colorOf(c);
    const float x = std::min(p0.x, p1.x), y = std::min(p0.y, p2.y);
    const SDL_FRect r{x, y, std::fabs(p1.x - p0.x), std::fabs(p2.y - p0.y)};
    if (col.a == 255 && fillFromStrips(r, c.color))
        return;
    // At full alpha a fill replaces what is under it: no per-pixel blend needed.
    SDL_SetRenderDrawBlendMode(_renderer, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, col.r, col.g, col.b, col.a);
    SDL_RenderFillRectF(_renderer, &r);
}

bool SdlRenderBackend::fillFromStrips(const SDL_FRect& r, std::uint32_t rgb) {
    // Far off the target (or not a number) the cut to whole pixels below would overflow.
    const bool inRange = std::fabs(r.x) < 1e6f && std::fabs(r.y) < 1e6f && r.w < 1e6f && r.h < 1e6f;
    if (!_overClear || !_fills || !_fills->ready() || !inRange)
        return false;
    // The pixels SDL's software renderer fills at 1:1: its rectangle's corner and size cut to
    // whole pixels (at least one), within the target and the clip.
    const SDL_Rect box{int(r.x), int(r.y), std::max(int(r.w), 1), std::max(int(r.h), 1)};
    SDL_Rect bounds{0, 0, _width, _height}, shown{};
    if (_clipOn) {
        const SDL_Rect clip{_clip[0], _clip[1], _clip[2], _clip[3]};
        if (!SDL_IntersectRect(&bounds, &clip, &bounds))
            return true; // nothing shows through the clip
    }
    if (!SDL_IntersectRect(&box, &bounds, &shown))
        return true;
    // Narrower rows SDL fills with plain stores, as fast as a copy.
    constexpr int kStreamedWidth = 16;
    return shown.w >= kStreamedWidth && _fills->fill(_renderer, rgb, shown);
}

bool SdlRenderBackend::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (!_renderer)
        return false;
    if (_output == Output::Window)
        return readWindow(rgba, width, height);
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, _target);
    flushClear();
    rgba.resize(std::size_t(_width) * _height * 4);
    const int rc = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), _width * 4);
    SDL_SetRenderTarget(_renderer, previous);
    if (rc != 0)
        return false;
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    width = _width;
    height = _height;
    return true;
}

} // namespace engine

namespace engine {

bool SdlRenderBackend::readWindow(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    SDL_SetRenderTarget(_renderer, nullptr);
    flushClear();
    // SDL reads the picture's viewport in window pixels; a buffer the size of the whole output
    // holds it, whatever SDL rounds the viewport to, and the picture is cut out of it.
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(_renderer, &outW, &outH);
    SDL_Rect view{};
    SDL_RenderGetViewport(_renderer, &view);
    float sx = 1.f, sy = 1.f;
    SDL_RenderGetScale(_renderer, &sx, &sy);
    const int w = std::clamp(int(std::floor(float(view.w) * sx)), 0, outW);
    const int h = std::clamp(int(std::floor(float(view.h) * sy)), 0, outH);
    if (w == 0 || h == 0)
        return false;
    std::vector<std::uint8_t> all(std::size_t(outW) * outH * 4);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, all.data(), outW * 4) != 0)
        return false;
    rgba.resize(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        std::copy_n(all.data() + std::size_t(y) * outW * 4, std::size_t(w) * 4,
                    rgba.data() + std::size_t(y) * w * 4);
    }
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    width = w;
    height = h;
    return true;
}

} // namespace engine
