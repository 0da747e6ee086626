#include "engine/display/Image.h"

#include "engine/render/RenderSupport.h"
#include "engine/render/Texture.h"

#include <stdexcept>

namespace engine {

namespace {
constexpr std::array<Point, 4> kWholeTexture{Point{0.f, 0.f}, Point{1.f, 0.f}, Point{0.f, 1.f},
                                             Point{1.f, 1.f}};
} // namespace

Image::Image(std::shared_ptr<Texture> texture)
    : Quad(texture ? texture->width() : 0.f, texture ? texture->height() : 0.f, 0xFFFFFF),
      _texture(std::move(texture)), _texCoords(kWholeTexture) {
    if (!_texture) {
        throw std::invalid_argument("Image: no texture");
    }
}

void Image::setTexture(std::shared_ptr<Texture> texture) {
    if (!texture) {
        throw std::invalid_argument("Image::setTexture: no texture");
    }
    _texture = std::move(texture);
}

void Image::readjustSize() {
    if (_texture) {
        setQuadSize(_texture->width(), _texture->height());
    }
}

void Image::setTexCoords(Corner corner, float u, float v) {
    _texCoords[static_cast<std::size_t>(corner)] = Point{u, v};
}

void Image::resetTexCoords() {
    _texCoords = kWholeTexture;
}

void Image::render(RenderSupport& support, float parentAlpha) {
    const float a = parentAlpha * alpha();
    if (a <= 0.f || isDisposed() || !_texture) {
        return;
    }
    const Texture& tex = *_texture;
    const float tw = tex.width();
    const float th = tex.height();
    const float sx = tw > 0.f ? quadWidth() / tw : 1.f;
    const float sy = th > 0.f ? quadHeight() / th : 1.f;
    Rect rect{0.f, 0.f, quadWidth(), quadHeight()};
    if (!tex.frame().isEmpty()) {
        // A trimmed atlas frame: draw the stored region where it sat inside the full frame.
        const float s = tex.scale();
        rect = Rect{-tex.frame().x / s * sx, -tex.frame().y / s * sy, tex.region().width / s * sx,
                    tex.region().height / s * sy};
    }
    support.drawTexture(tex, rect, _texCoords, color(), a);
}

void Image::dispose() {
    _texture.reset();
    Quad::dispose();
}

} // namespace engine
