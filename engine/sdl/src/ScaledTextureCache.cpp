#include "ScaledTextureCache.h"

#include "PlainCopyWidth.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {
constexpr std::size_t kSlots = 2048;          // power of two; at most 3/4 are used
constexpr std::uint64_t kMaxAge = 120;        // frames an entry may go unasked before it is dropped
constexpr std::uint32_t kFramesToCopy = 2;    // frames a region must be asked for at one size
constexpr std::uint32_t kFramesToLayOver = 8; // the same for a copy laid over a colour (a fade's
                                              // alphas change too often to be worth one)
constexpr int kCopiesPerFrame = 16;           // spreads the cost of a burst of new sizes
constexpr int kMaxSide = 2048;
constexpr std::uint64_t kIdleToDrop = 2;    // frames a copy must have gone unused to make way for another
constexpr int kBandSets = 8;                // big copies measured into bands at a time
constexpr long kBandedPixels = 256L * 256L; // a copy this big is drawn band by band
} // namespace

ScaledTextureCache::ScaledTextureCache(std::size_t byteBudget)
    : _bands(kBandSets), _bandsUsed(kBandSets, false), _table(kSlots), _spare(kSlots), _rowA(kMaxSide),
      _rowB(kMaxSide), _budget(byteBudget) {
    for (auto& set : _bands)
        set.reserve(kMaxSide / kBandRows);
}

ScaledTextureCache::~ScaledTextureCache() {
    clear();
}

std::size_t ScaledTextureCache::bytesOf(const Key& k) {
    return std::size_t(plainCopyWidth(k.dw)) * std::size_t(k.dh) * 4;
}

std::size_t ScaledTextureCache::hashOf(const Key& k) {
    std::size_t h = k.texture * 0x9E3779B97F4A7C15ull;
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh, k.alpha, int(k.under), k.flip})
        h = (h ^ std::size_t(std::uint32_t(v))) * 0x100000001B3ull;
    return h ^ (h >> 29);
}

ScaledTextureCache::Entry* ScaledTextureCache::slotFor(const Key& key, bool insert) {
    const std::size_t mask = _table.size() - 1;
    for (std::size_t i = hashOf(key) & mask, n = 0; n < _table.size(); i = (i + 1) & mask, ++n) {
        Entry& e = _table[i];
        if (e.used && e.key == key)
            return &e;
        if (!e.used) {
            if (!insert || _live >= _table.size() * 3 / 4)
                return nullptr;
            e = Entry{key, nullptr, _frame, 0, true};
            ++_live;
            return &e;
        }
    }
    return nullptr;
}

void ScaledTextureCache::release(Entry& e) {
    if (e.copy)
        dropCopy(e);
    e = Entry{};
}

bool ScaledTextureCache::makeRoom(std::size_t size) {
    // Copies drawn in none of the last frames make way, the longest unused first (their entries
    // stay, without a copy, until they age out). A frame's own copies are never dropped.
    while (_bytes + size > _budget) {
        Entry* oldest = nullptr;
        for (Entry& e : _table) {
            if (e.used && e.copy && _frame - e.lastFrame >= kIdleToDrop &&
                (!oldest || e.lastFrame < oldest->lastFrame))
                oldest = &e;
        }
        if (!oldest)
            return false;
        dropCopy(*oldest);
    }
    return true;
}

void ScaledTextureCache::dropIdle() {
    for (Entry& e : _table) {
        if (e.used && e.copy && _frame - e.lastFrame >= kIdleToDrop)
            dropCopy(e);
    }
}

void ScaledTextureCache::dropCopy(Entry& e) {
    if (e.bands >= 0) {
        _bands[e.bands].clear();
        _bandsUsed[e.bands] = false;
        e.bands = -1;
    }
    SDL_DestroyTexture(e.copy);
    _bytes -= bytesOf(e.key);
    --_copies;
    e.copy = nullptr;
    e.frames = 0;
}

void ScaledTextureCache::sweep(std::uint64_t maxAge) {
    // Rebuilt into the spare table: open addressing keeps no holes that way.
    for (Entry& s : _spare)
        s = Entry{};
    const std::size_t mask = _spare.size() - 1;
    std::size_t live = 0;
    for (Entry& e : _table) {
        if (!e.used)
            continue;
        if (_frame - e.lastFrame > maxAge) {
            release(e);
            continue;
        }
        std::size_t i = hashOf(e.key) & mask;
        while (_spare[i].used)
            i = (i + 1) & mask;
        _spare[i] = e;
        e = Entry{};
        ++live;
    }
    _table.swap(_spare);
    _live = live;
}

void ScaledTextureCache::beginFrame(std::uint64_t frame) {
    _frame = frame;
    _madeThisFrame = 0;
    if (frame % kMaxAge == 0 || _live >= _table.size() * 3 / 4)
        sweep(kMaxAge);
}

SDL_Texture* ScaledTextureCache::find(SDL_Renderer* renderer, const Key& key, SDL_Texture* source,
                                      SDL_Texture* renderTarget, const SDL_Rect* clip) {
    if (key.dw <= 0 || key.dh <= 0 || key.dw > kMaxSide || key.dh > kMaxSide)
        return nullptr;
    if (key.under >= 0 && _underFormat == 0)
        return nullptr;
    _lastBands = -1;
    Entry* e = slotFor(key, true);
    if (!e)
        return nullptr;
    if (e->copy) {
        e->lastFrame = _frame;
        _lastBands = e->bands;
        return e->copy;
    }
    if (e->frames == 0 || e->lastFrame != _frame) {
        ++e->frames;
        e->lastFrame = _frame;
    }
    const std::size_t size = bytesOf(key);
    if (e->frames < (key.under >= 0 ? kFramesToLayOver : kFramesToCopy) ||
        _madeThisFrame >= kCopiesPerFrame || !makeRoom(size))
        return nullptr;
    e->copy = key.under >= 0 ? makeOver(renderer, key, source, renderTarget, clip)
                             : make(renderer, key, source, renderTarget, clip);
    if (e->copy) {
        _bytes += size;
        ++_copies;
        ++_madeThisFrame;
        if (key.under < 0) {
            SDL_SetRenderTarget(renderer, e->copy);
            e->bands = measure(renderer, key);
            SDL_SetRenderTarget(renderer, renderTarget);
            SDL_RenderSetClipRect(renderer, clip);
            _lastBands = e->bands;
        }
    }
    return e->copy;
}

SDL_Texture* ScaledTextureCache::make(SDL_Renderer* renderer, const Key& key, SDL_Texture* source,
                                      SDL_Texture* renderTarget, const SDL_Rect* clip) {
    // In the source's own format: an opaque picture kept in the window's format stays a plain copy.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr);
    SDL_Texture* copy =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, plainCopyWidth(key.dw), key.dh);
    if (!copy)
        return nullptr;
    SDL_BlendMode sourceMode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &sourceMode);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    // The region's own pixels, alpha included (faded by the key's alpha), scaled as a scaled
    // blit samples them.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, Uint8(std::clamp(key.alpha, 0, 255)));
    SDL_SetRenderTarget(renderer, copy);
    const SDL_Rect src{key.sx, key.sy, key.sw, key.sh}, dst{0, 0, key.dw, key.dh};
    SDL_RenderCopy(renderer, source, &src, &dst);
    if (key.flip)
        mirror(renderer, copy, key);
    SDL_SetRenderTarget(renderer, renderTarget);
    SDL_RenderSetClipRect(renderer, clip);
    SDL_SetTextureBlendMode(source, sourceMode);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    SDL_SetTextureBlendMode(copy, sourceMode);
    return copy;
}

SDL_Texture* ScaledTextureCache::makeOver(SDL_Renderer* renderer, const Key& key, SDL_Texture* source,
                                          SDL_Texture* renderTarget, const SDL_Rect* clip) {
    // The copy a frame would blend (scaled and faded as the key says), blended once onto the
    // colour in the target's own format: the blend the frame would do, pixel for pixel.
    Key plain = key;
    plain.under = -1;
    SDL_Texture* faded = make(renderer, plain, source, renderTarget, clip);
    if (!faded)
        return nullptr;
    SDL_Texture* copy =
        SDL_CreateTexture(renderer, _underFormat, SDL_TEXTUREACCESS_TARGET, plainCopyWidth(key.dw), key.dh);
    if (!copy) {
        SDL_DestroyTexture(faded);
        return nullptr;
    }
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_BlendMode drawMode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &drawMode);
    SDL_SetRenderTarget(renderer, copy);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, Uint8(key.under >> 16), Uint8(key.under >> 8), Uint8(key.under), 255);
    SDL_RenderClear(renderer);
    SDL_SetTextureBlendMode(faded, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(faded, 255, 255, 255);
    SDL_SetTextureAlphaMod(faded, 255);
    const SDL_Rect whole{0, 0, key.dw, key.dh};
    SDL_RenderCopy(renderer, faded, &whole, &whole);
    SDL_SetRenderTarget(renderer, renderTarget);
    SDL_RenderSetClipRect(renderer, clip);
    SDL_SetRenderDrawBlendMode(renderer, drawMode);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    SDL_DestroyTexture(faded);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
    return copy;
}

void ScaledTextureCache::mirror(SDL_Renderer* renderer, SDL_Texture* copy, const Key& key) {
    // Row by row through kept rows: SDL's own flipping blit would make two pictures each time.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(copy, &format, nullptr, nullptr, nullptr);
    const bool across = key.flip & SDL_FLIP_HORIZONTAL, upDown = key.flip & SDL_FLIP_VERTICAL;
    const int pitch = key.dw * 4;
    for (int y = 0, last = key.dh - 1; y <= last - (upDown ? y : 0); ++y) {
        const int other = upDown ? last - y : y;
        const SDL_Rect a{0, y, key.dw, 1}, b{0, other, key.dw, 1};
        SDL_RenderReadPixels(renderer, &a, format, _rowA.data(), pitch);
        SDL_RenderReadPixels(renderer, &b, format, _rowB.data(), pitch);
        if (across) {
            std::reverse(_rowA.begin(), _rowA.begin() + key.dw);
            std::reverse(_rowB.begin(), _rowB.begin() + key.dw);
        }
        SDL_UpdateTexture(copy, &a, _rowB.data(), pitch);
        if (other != y)
            SDL_UpdateTexture(copy, &b, _rowA.data(), pitch);
    }
}

const std::vector<ScaledTextureCache::Band>& ScaledTextureCache::lastBands() const {
    static const std::vector<Band> none;
    return _lastBands >= 0 ? _bands[_lastBands] : none;
}

int ScaledTextureCache::measure(SDL_Renderer* renderer, const Key& key) {
    if (long(key.dw) * long(key.dh) < kBandedPixels)
        return -1;
    const auto freeSet = std::find(_bandsUsed.begin(), _bandsUsed.end(), false);
    if (freeSet == _bandsUsed.end())
        return -1;
    const int index = int(freeSet - _bandsUsed.begin());
    std::vector<Band>& bands = _bands[index];
    bands.clear();
    for (int y = 0; y < key.dh; y += kBandRows) {
        Band band{y, std::min(kBandRows, key.dh - y), key.dw, 0, 0, key.dw};
        for (int row = y; row < y + band.rows; ++row) {
            const SDL_Rect r{0, row, key.dw, 1};
            if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ARGB8888, _rowA.data(), key.dw * 4) != 0)
                return -1;
            // The row's extent of pixels that show, and its longest run of opaque ones.
            int first = key.dw, last = 0, runStart = 0, bestStart = 0, bestEnd = 0;
            for (int x = 0; x < key.dw; ++x) {
                const std::uint32_t a = _rowA[x] >> 24;
                if (a != 0) {
                    first = std::min(first, x);
                    last = x + 1;
                }
                if (a != 255)
                    runStart = x + 1;
                else if (x + 1 - runStart > bestEnd - bestStart)
                    bestStart = runStart, bestEnd = x + 1;
            }
            band.left = std::min(band.left, first);
            band.right = std::max(band.right, last);
            band.opaqueLeft = std::max(band.opaqueLeft, bestStart);
            band.opaqueRight = std::min(band.opaqueRight, bestEnd);
        }
        if (band.left >= band.right)
            band.left = band.right = 0;
        if (band.opaqueRight <= band.opaqueLeft)
            band.opaqueLeft = band.opaqueRight = band.left;
        bands.push_back(band);
    }
    _bandsUsed[index] = true;
    return index;
}

void ScaledTextureCache::forget(TextureId texture) {
    bool any = false;
    for (Entry& e : _table) {
        if (e.used && e.key.texture == texture) {
            release(e);
            any = true;
        }
    }
    if (any)
        sweep(~std::uint64_t(0)); // closes the holes
}

void ScaledTextureCache::clear() {
    for (Entry& e : _table) {
        if (e.used)
            release(e);
    }
    _live = 0;
}

} // namespace engine
