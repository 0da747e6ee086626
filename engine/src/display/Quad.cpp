#include "engine/display/Quad.h"

#include "engine/render/RenderSupport.h"

namespace engine {

Quad::Quad(float width, float height, std::uint32_t color)
    : _width(width), _height(height), _color(color & 0xFFFFFFu) {}

void Quad::setQuadSize(float width, float height) {
    _width = width;
    _height = height;
}

Rect Quad::boundsThrough(const Matrix& toTarget) const {
    return toTarget.transform(Rect{0.f, 0.f, _width, _height});
}

void Quad::render(RenderSupport& support, float parentAlpha) {
    const float a = parentAlpha * alpha();
    if (a <= 0.f || isDisposed()) {
        return;
    }
    support.drawQuad(_width, _height, _color, a);
}

} // namespace engine
