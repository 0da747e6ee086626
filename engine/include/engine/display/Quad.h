#pragma once

#include "engine/display/DisplayObject.h"

#include <cstdint>

namespace engine {

/// A solid rectangle (0, 0, width, height) in its own space. At alpha 0 it is not drawn but
/// still takes touches and counts in bounds: the game's hit boxes and touch areas.
class Quad : public DisplayObject {
public:
    Quad(float width, float height, std::uint32_t color = 0xFFFFFF);

    /// 0xRRGGBB; for images a tint multiplied into the texture.
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t color) { _color = color & 0xFFFFFFu; }

    /// Unscaled size in the node's own space (width()/height() give the parent-space size).
    float quadWidth() const { return _width; }
    float quadHeight() const { return _height; }
    void setQuadSize(float width, float height);

    void render(RenderSupport& support, float parentAlpha) override;

protected:
    Rect boundsThrough(const Matrix& toTarget) const override;

private:
    float _width;
    float _height;
    std::uint32_t _color;
};

} // namespace engine
