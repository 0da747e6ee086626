#pragma once

#include "engine/display/Quad.h"

#include <array>
#include <memory>

namespace engine {

class Texture;

/// A quad showing a texture (a whole texture or an atlas region), tinted by its colour.
/// Its size comes from the texture (points); width/height setters scale it.
class Image : public Quad {
public:
    /// Corner order of texture coordinates (matching DrawCommand's corners).
    enum Corner { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

    explicit Image(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    /// Swaps the picture; the size stays (call readjustSize to take the new texture's size).
    void setTexture(std::shared_ptr<Texture> texture);
    /// Sets the unscaled size to the texture's size in points.
    void readjustSize();

    /// Texture coordinates of one corner, in [0, 1] of the texture's own area; beyond 1 wraps on
    /// repeating textures (the scrolling backdrop).
    void setTexCoords(Corner corner, float u, float v);
    Point texCoords(Corner corner) const { return _texCoords[static_cast<std::size_t>(corner)]; }
    /// Back to the whole texture: (0,0) (1,0) (0,1) (1,1).
    void resetTexCoords();

    void render(RenderSupport& support, float parentAlpha) override;
    /// Lets go of the texture too.
    void dispose() override;

private:
    std::shared_ptr<Texture> _texture;
    std::array<Point, 4> _texCoords;
};

} // namespace engine
