#pragma once

#include "engine/render/RenderBackend.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// Copies of texture regions pre-scaled to the size they are drawn at, for SDL's software
/// renderer, which blits an unscaled sprite about four times faster than a scaled one.
/// A region drawn at one size in two different frames gets its copy (made with the renderer's
/// own nearest-pixel scaling, so the pixels match a scaled blit); sizes that change every frame
/// (a scale tween) never do; nor do alphas that change every frame (a fade). Entries unused for a while are
/// dropped, and the copies stay within a byte budget: a new copy takes the place of those unused
/// the longest. The table is allocated once: no allocation per frame
/// once it has filled. A copy may be a column wider than its key's size (see plainCopyWidth):
/// draw it through a source rectangle of the key's size.
class ScaledTextureCache {
public:
    static constexpr std::size_t kDefaultBudget = std::size_t(24) << 20; ///< what the copies may take
    struct Key {
        TextureId texture = 0;
        int sx = 0, sy = 0, sw = 0, sh = 0; ///< the source region, texture pixels
        int dw = 0, dh = 0;                 ///< the size it is drawn at, target pixels
        /// The alpha the copy's own pixels are faded by (255: none). SDL's software renderer
        /// blends a picture with an alpha channel at an alpha below full pixel by pixel in its
        /// generic blitter; a copy faded already blends at full alpha on its fast path.
        int alpha = 255;
        /// The opaque colour (0xRRGGBB) the copy is laid over, -1 for none. A picture with
        /// transparent pixels drawn first over the whole frame blends onto the frame's clear: a
        /// copy laid over the clear colour once is drawn as a plain copy instead of a fill and a
        /// blend, the same pixels.
        std::int32_t under = -1;
        /// SDL_RendererFlip bits: the copy is mirrored so (a sprite drawn mirrored is drawn from
        /// it unflipped: SDL's flipping blit makes and converts two pictures a draw).
        int flip = 0;
        bool operator==(const Key&) const = default;
    };

    /// Rows of a big copy, alike enough to be drawn as one: within [left, right) the pixels that
    /// are not fully transparent, within [opaqueLeft, opaqueRight) every pixel is opaque (empty
    /// when the two are equal). Columns of the copy's own, `rows` rows from `y`.
    struct Band {
        int y = 0, rows = 0;
        int left = 0, right = 0;
        int opaqueLeft = 0, opaqueRight = 0;
    };
    static constexpr int kBandRows = 16;

    explicit ScaledTextureCache(std::size_t byteBudget = kDefaultBudget);
    ~ScaledTextureCache();
    ScaledTextureCache(const ScaledTextureCache&) = delete;
    ScaledTextureCache& operator=(const ScaledTextureCache&) = delete;

    /// The pixel format of copies laid over a colour: the render target's own, so laying a copy
    /// over the colour blends exactly as blending onto the target does (0: no such copies).
    void setUnderFormat(std::uint32_t format) { _underFormat = format; }
    std::uint32_t underFormat() const { return _underFormat; }

    /// Starts frame `frame` (a count that only grows): old entries may be dropped now.
    void beginFrame(std::uint64_t frame);
    /// The pre-scaled copy of `key`, made now from `source` when it has become worth it;
    /// nullptr while it is not (draw scaled). `renderTarget`/`clip` are restored after making
    /// a copy (clip: nullptr for none).
    SDL_Texture* find(SDL_Renderer* renderer, const Key& key, SDL_Texture* source, SDL_Texture* renderTarget,
                      const SDL_Rect* clip);
    /// Drops every copy of `texture` (it is being destroyed).
    void forget(TextureId texture);
    /// Drops everything (the renderer is going).
    void clear();
    /// Drops the copies unused in the last frames (their entries stay): a planet's pictures are
    /// coming in, and the last level's copies would only add to the memory they take meanwhile.
    void dropIdle();

    /// The bands of the copy `find` returned last, for a copy big enough to have them (empty
    /// otherwise): SDL's software renderer blends a picture pixel by pixel, its transparent and
    /// opaque ones too; drawn band by band, the transparent margins are skipped and the opaque
    /// middle is copied without a blend, the same pixels.
    const std::vector<Band>& lastBands() const;

    std::size_t bytes() const { return _bytes; }
    int copies() const { return _copies; }

private:
    struct Entry {
        Key key;
        SDL_Texture* copy = nullptr;
        std::uint64_t lastFrame = 0;
        std::uint32_t frames = 0; ///< frames it was asked for
        bool used = false;
        int bands = -1; ///< its bands in _bands, -1 for none
    };
    static std::size_t hashOf(const Key& k);
    static std::size_t bytesOf(const Key& k); ///< a copy's pixels, its unused column included
    Entry* slotFor(const Key& key, bool insert);
    void sweep(std::uint64_t maxAge);
    void release(Entry& e);
    /// Drops copies unused for a while until `size` more bytes fit the budget; false when they
    /// cannot (the copies of the last frames alone fill it).
    bool makeRoom(std::size_t size);
    void dropCopy(Entry& e); ///< the entry stays, without its copy

    SDL_Texture* make(SDL_Renderer* renderer, const Key& key, SDL_Texture* source, SDL_Texture* target,
                      const SDL_Rect* clip);
    SDL_Texture* makeOver(SDL_Renderer* renderer, const Key& key, SDL_Texture* source, SDL_Texture* target,
                          const SDL_Rect* clip);
    /// Mirrors the copy `copy` (the render target now) as `key.flip` says.
    void mirror(SDL_Renderer* renderer, SDL_Texture* copy, const Key& key);
    /// Finds the bands of the copy `copy` (the render target now) into a free set of _bands,
    /// when it is big enough and a set is free; -1 otherwise.
    int measure(SDL_Renderer* renderer, const Key& key);

    /// Sets of bands, made once: a big copy's set is filled when the copy is made.
    std::vector<std::vector<Band>> _bands;
    std::vector<bool> _bandsUsed;
    int _lastBands = -1;
    std::vector<Entry> _table, _spare;
    std::vector<std::uint32_t> _rowA, _rowB; ///< rows of a copy being mirrored, kept
    std::size_t _budget;
    std::size_t _bytes = 0;
    std::size_t _live = 0;
    int _copies = 0;
    int _madeThisFrame = 0;
    std::uint64_t _frame = 0;
    std::uint32_t _underFormat = 0;
};

} // namespace engine
