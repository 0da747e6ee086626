#pragma once

#include "engine/render/RenderBackend.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class FillStrips;
class ScaledTextureCache;

/// Draws with an SDL_Renderer, either into the window (SdlWindow sets SDL's logical size, which
/// letterboxes the picture; screenshots read the drawn frame back before it is presented) or
/// into a fixed-size render-target texture (headless: the same pixels on every run, whatever the
/// window system). A window of the frame's own size is drawn into straight; a window of any
/// other size gets the frame drawn at its own size first, then scaled into it as one picture
/// (filtered when smaller), so that it shows the same pixels as the frame, only larger or smaller.
/// Fast paths for SDL's software renderer:
/// [X] axis-aligned quads: SDL_RenderCopyF     [X] rotated: SDL_RenderCopyExF
/// [X] mirrored (also a half turn): from a mirrored copy once it is worth one, SDL_RenderCopyExF before
/// [X] tint and alpha: colour and alpha mods    [X] solid quads: SDL_RenderFillRectF
/// [X] other corner layouts and custom UVs: SDL_RenderGeometry
/// [X] repeating textures (UVs beyond [0, 1]) on axis-aligned quads: tiled copies
/// [X] clip rectangles                          [X] draw calls and texture switches counted
/// [X] scaled upright sprites and repeating textures drawn from copies pre-scaled to their
///     drawn size (ScaledTextureCache): unscaled blits are about 4x faster on the software renderer
/// [X] opaque textures and solid quads at full alpha drawn without blending; the frame's clear
///     and full-target fills are skipped under an opaque picture of the whole target
/// [X] the clear, opaque fills and opaque copies through cached row copies, not SDL's
///     non-temporal stores
/// [ ] repeat on rotated quads (clamped instead)
class SdlRenderBackend : public RenderBackend {
public:
    /// Where the frame is drawn.
    enum class Output {
        Target, ///< a width x height texture of the backend's own
        Window  ///< the renderer's window, at a logical size of width x height
    };
    /// `renderer` is not owned and must outlive this backend. Throws std::runtime_error when the
    /// target texture cannot be made.
    SdlRenderBackend(SDL_Renderer* renderer, int width, int height, Output output = Output::Target);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    [[nodiscard]] TextureId createTexture(int width, int height, const std::uint8_t* rgba,
                                          bool repeat) override;
    void destroyTexture(TextureId id) override;
    int width() const override { return _width; }
    int height() const override { return _height; }
    void beginFrame(std::uint32_t clearColor) override;
    void draw(const DrawCommand& command) override;
    void setClip(const Rect* rect) override;
    void endFrame() override;
    /// The frame drawn as opaque RGBA (alpha forced to 255: the screen has no transparency). In a
    /// window it is the letterboxed picture at the window's pixels, read before it is presented.
    [[nodiscard]] bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    const RenderStats& stats() const override { return _stats; }

    /// Frees every SDL texture and stops drawing: the renderer is about to go (its window closes)
    /// while other holders may still keep this backend.
    void detach();
    bool isDetached() const { return _renderer == nullptr; }

    /// Pre-scaled copies held now, and their bytes (see ScaledTextureCache).
    int scaledCopies() const;
    std::size_t scaledCopyBytes() const;

    /// The texture the frame is drawn into; nullptr when drawing into the window.
    SDL_Texture* target() const { return _target; }
    SDL_Renderer* renderer() const { return _renderer; }

private:
    struct Tex {
        SDL_Texture* texture;
        int width;
        int height;
        bool repeat;
        bool opaque; ///< every pixel at full alpha: drawn at full alpha, nothing to blend
    };
    void drawSolid(const DrawCommand& c);
    /// Draws the opaque fill `r` (as SDL_RenderFillRectF takes it) of the colour 0xRRGGBB by
    /// copies from FillStrips, where those give SDL's own pixels faster; false: fill it with SDL.
    bool fillFromStrips(const SDL_FRect& r, std::uint32_t rgb);
    void drawGeometry(const DrawCommand& c, SDL_Texture* texture, const Tex* info);
    /// Draws a big pre-scaled copy at (x, y) band by band (see ScaledTextureCache::Band) when
    /// that gives the same pixels as one blit; false when it does not (draw it whole).
    bool drawBands(SDL_Texture* copy, const DrawCommand& c, float x, float y);
    void drawTiled(const DrawCommand& c, const Tex& t, float x0, float y0, float w, float h);
    /// The tiled picture laid over the pending clear from one opaque copy (see
    /// ScaledTextureCache::Key::under); false when it cannot be (nothing drawn then).
    bool drawTiledOverClear(const DrawCommand& c, const Tex& t, float x0, float y0, int cw, int ch);
    /// Lays the tiles; the box they covered (meaningful for unscaled tiles).
    SDL_Rect drawTiles(SDL_Texture* texture, float u0, float u1, float v0, float v1, float x0, float y0,
                       int tw, int th, float sx, float sy);
    /// Fills the target outside `box` with the opaque colour `rgb`.
    void fillAround(const SDL_Rect& box, std::uint32_t rgb);
    void applyMods(SDL_Texture* texture, const DrawCommand& c, bool opaque);
    /// True for an axis-aligned quad at full alpha over the whole target, with no clip.
    bool coversTarget(const DrawCommand& c) const;
    /// True for an axis-aligned quad over the whole target, with no clip, whatever its alpha.
    bool coversTargetArea(const DrawCommand& c) const;
    void flushClear();
    bool readWindow(std::vector<std::uint8_t>& rgba, int& width, int& height);
    /// What a window frame is drawn into: the window (nullptr) while it has the frame's size, else
    /// `_windowFrame`, made on first use.
    SDL_Texture* windowFrameTarget();
    /// Scales `_windowFrame` into the window, with black bars beside it.
    void showWindowFrame();
    /// The pre-scaled copy of the region `src` of `t` at dw x dh for the draw `c`, its pixels
    /// faded by `alpha` (255: not faded) and mirrored as the SDL_RendererFlip bits `flip` say, or
    /// nullptr (draw it scaled).
    SDL_Texture* scaledCopy(const DrawCommand& c, const Tex& t, const SDL_Rect& src, int dw, int dh,
                            int alpha = 255, int flip = 0);

    SDL_Renderer* _renderer;
    SDL_Texture* _target = nullptr;
    int _width;
    int _height;
    TextureId _nextId = 1;
    TextureId _lastTexture = 0;
    std::unordered_map<TextureId, Tex> _textures;
    std::vector<std::uint8_t> _uploadBand; ///< createTexture's conversion band, kept between uploads
    std::unique_ptr<ScaledTextureCache> _scaled;
    /// The clear and the opaque fills of a 1:1 software frame (see FillStrips).
    std::unique_ptr<FillStrips> _fills;
    std::uint64_t _frame = 0;
    std::optional<std::uint32_t> _pendingClear; ///< the clear (or full fill) not drawn yet
    Output _output;
    std::uint32_t _opaqueFormat = 0; ///< the SDL pixel format of opaque pictures
    /// The frame of a window whose size differs from it (see windowFrameTarget).
    SDL_Texture* _windowFrame = nullptr;
    bool _windowFrameFailed = false; ///< it could not be made: drawn into the window directly
    bool _scaledByWindow = false;    ///< this frame is drawn into a window of another size directly
    /// Pictures may be laid over the clear from copies this frame: SDL's software renderer,
    /// drawing 1:1 into a target of 4-byte pixels.
    bool _overClear = false;
    bool _clipOn = false;
    int _clip[4] = {0, 0, 0, 0}; ///< x, y, w, h of the clip in force (restored after making a copy)
    RenderStats _stats;
};

} // namespace engine
