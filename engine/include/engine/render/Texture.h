#pragma once

#include "engine/geom/Rect.h"
#include "engine/render/RenderBackend.h"

#include <memory>
#include <string>

namespace engine {

/// A picture to draw: a whole uploaded backend texture, or a region of one (an atlas frame).
/// Textures are shared: images hold them, their asset manager or owner holds them too, and the
/// backend texture is freed when the last holder lets go.
class Texture {
public:
    /// Uploads pixels to `backend` (kept weakly: a texture outliving its backend frees nothing).
    /// `scale` is the asset scale factor: size in points = pixels / scale.
    static std::shared_ptr<Texture> fromPixels(const std::shared_ptr<RenderBackend>& backend, int width,
                                               int height, const std::uint8_t* rgba, float scale = 1.f,
                                               bool repeat = false);
    /// A region (in pixels of the root texture) of `parent`. `frame` is the untrimmed frame:
    /// offset of the region inside it and its full size, in pixels; empty = no trimming.
    static std::shared_ptr<Texture> subTexture(const std::shared_ptr<Texture>& parent, const Rect& region,
                                               const Rect& frame = {});

    struct Key; ///< private: only Texture's factories can build one
    explicit Texture(const Key&) {}
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Size in points (the untrimmed frame when there is one).
    float width() const;
    float height() const;
    float scale() const { return _scale; }
    bool repeat() const;
    TextureId backendId() const;
    /// Region in pixels of the root texture.
    const Rect& region() const { return _region; }
    /// Untrimmed frame in pixels (x, y: negative offset of the region); empty = not trimmed.
    const Rect& frame() const { return _frame; }
    int rootWidth() const;
    int rootHeight() const;

    /// The name it is known by (its atlas region), for state dumps and logs; empty when none.
    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }

private:
    struct Root;
    /// A texture of the whole of `root`.
    static std::shared_ptr<Texture> wholePage(std::shared_ptr<Root> root, float scale);
    std::shared_ptr<Root> _root;
    Rect _region;
    Rect _frame;
    float _scale = 1.f;
    std::string _name;
};

} // namespace engine
