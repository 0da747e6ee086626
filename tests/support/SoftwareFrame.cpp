/*
 * Copies each texture's pixels when it is created, and does the painting only when `readPixels` is
 * called. The base class gives out the texture ids and records the draw commands with their clips;
 * the id in a command leads back to the stored copy. Painting fills the buffer with the clear
 * colour, splits each quad into two triangles, tests pixel centres, and blends a tinted texel or a
 * plain colour onto the buffer. Textures are looked up at reading time, so one destroyed before
 * then is missing from the picture.
 */
#include "support/SoftwareFrame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace support {

namespace {

struct Target {
    std::vector<std::uint8_t>& rgba;
    int width, height;
};

/// Straight-alpha "over" of one source pixel onto the target.
void blend(std::uint8_t* dst, float r, float g, float b, float a) {
    if (a <= 0.f)
        return;
    // The target is weighed as if opaque, which holds because `readPixels` fills its alpha with
    // 255. White at alpha 0.5 over black gives 127.5, rounded to 128.
    const float keep = 1.f - a;
    dst[0] = static_cast<std::uint8_t>(std::lround(r * a + dst[0] * keep));
    dst[1] = static_cast<std::uint8_t>(std::lround(g * a + dst[1] * keep));
    dst[2] = static_cast<std::uint8_t>(std::lround(b * a + dst[2] * keep));
    dst[3] = static_cast<std::uint8_t>(std::lround(255.f * a + dst[3] * keep));
}

// Repeating keeps the fraction, for negative values too: 1.25 becomes 0.25 and -0.25 becomes 0.75.
// Without it the coordinate sticks to the nearest edge.
float wrap(float t, bool repeat) {
    return repeat ? t - std::floor(t) : std::clamp(t, 0.f, 1.f);
}

} // namespace

engine::TextureId SoftwareFrame::createTexture(int width, int height, const std::uint8_t* rgba, bool repeat) {
    // The copy must be stored under the id the base class returns, since draw commands refer to
    // the texture by it.
    const engine::TextureId id = NullRenderBackend::createTexture(width, height, rgba, repeat);
    Pixels& p = _pixels[id];
    p.width = width;
    p.height = height;
    p.repeat = repeat;
    // The sizes are widened before they are multiplied, so a large texture does not overflow an
    // int.
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    // A texture created without data starts as zero bytes; its alpha of 0 makes `blend` leave the
    // target untouched.
    if (rgba)
        p.rgba.assign(rgba, rgba + bytes);
    else
        p.rgba.assign(bytes, 0);
    return id;
}

void SoftwareFrame::destroyTexture(engine::TextureId id) {
    _pixels.erase(id);
    NullRenderBackend::destroyTexture(id);
}

bool SoftwareFrame::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    width = this->width();
    height = this->height();
    rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u, 0);
    const std::uint32_t clear = lastClearColor();
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<std::uint8_t>(clear >> 16);
        rgba[i + 1] = static_cast<std::uint8_t>(clear >> 8);
        rgba[i + 2] = static_cast<std::uint8_t>(clear);
        rgba[i + 3] = 255;
    }
    for (const Recorded& r : lastFrame()) {
        const engine::DrawCommand& c = r.command;
        const Pixels* tex = nullptr;
        // Texture 0 marks a plain coloured quad. Any other id without usable stored pixels drops
        // the whole command, so nothing is painted in its place.
        if (c.texture != 0) {
            const auto it = _pixels.find(c.texture);
            if (it == _pixels.end() || it->second.width <= 0 || it->second.height <= 0)
                continue;
            tex = &it->second;
        }
        const float tr = static_cast<float>((c.color >> 16) & 0xFF) / 255.f;
        const float tg = static_cast<float>((c.color >> 8) & 0xFF) / 255.f;
        const float tb = static_cast<float>(c.color & 0xFF) / 255.f;
        // The limits start as the whole picture and a clip can only narrow them, which keeps the
        // pixel indices below inside the buffer.
        float x0 = 0.f, y0 = 0.f, x1 = static_cast<float>(width), y1 = static_cast<float>(height);
        if (r.clipped) {
            x0 = std::max(x0, r.clip.left());
            y0 = std::max(y0, r.clip.top());
            x1 = std::min(x1, r.clip.right());
            y1 = std::min(y1, r.clip.bottom());
        }
        // Two triangles: top-left, top-right, bottom-left and top-right, bottom-right, bottom-left.
        const std::array<std::array<int, 3>, 2> triangles{{{0, 1, 2}, {1, 3, 2}}};
        for (const auto& t : triangles) {
            const engine::QuadVertex& a = c.corners[static_cast<std::size_t>(t[0])];
            const engine::QuadVertex& b = c.corners[static_cast<std::size_t>(t[1])];
            const engine::QuadVertex& d = c.corners[static_cast<std::size_t>(t[2])];
            // This is twice the signed area of the triangle. Its sign cancels out in the weights
            // below, so both windings are painted, as when a quad is mirrored. A triangle with
            // almost no area is skipped before it would become a divisor.
            const float area = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
            if (std::fabs(area) < 1e-6f)
                continue;
            // The box is rounded outwards to whole pixels and may take in some that lie outside;
            // the tests on pixel centres decide.
            const int left = std::max(static_cast<int>(std::floor(std::min({a.x, b.x, d.x}))),
                                      static_cast<int>(std::floor(x0)));
            const int right = std::min(static_cast<int>(std::ceil(std::max({a.x, b.x, d.x}))),
                                       static_cast<int>(std::ceil(x1)));
            const int top = std::max(static_cast<int>(std::floor(std::min({a.y, b.y, d.y}))),
                                     static_cast<int>(std::floor(y0)));
            const int bottom = std::min(static_cast<int>(std::ceil(std::max({a.y, b.y, d.y}))),
                                        static_cast<int>(std::ceil(y1)));
            for (int py = top; py < bottom; ++py) {
                for (int px = left; px < right; ++px) {
                    const float sx = static_cast<float>(px) + 0.5f, sy = static_cast<float>(py) + 0.5f;
                    // Left and top edges are included, right and bottom are not: a clip starting
                    // at 10.5 takes pixel 10, whose centre is 10.5, and a clip ending there leaves
                    // it out. Two clips that meet therefore share no pixel.
                    if (sx < x0 || sx >= x1 || sy < y0 || sy >= y1)
                        continue;
                    // Barycentric weights of b and d; a takes the rest. The shared edge of the two
                    // triangles belongs to the first only.
                    const float wb = ((sx - a.x) * (d.y - a.y) - (sy - a.y) * (d.x - a.x)) / area;
                    const float wd = ((b.x - a.x) * (sy - a.y) - (b.y - a.y) * (sx - a.x)) / area;
                    const float wa = 1.f - wb - wd;
                    // A negative weight means that the centre lies beyond the side opposite that
                    // corner.
                    if (wa < 0.f || wb < 0.f || wd < 0.f)
                        continue;
                    if (&t == &triangles[1] && wa == 0.f)
                        continue;
                    std::uint8_t* dst =
                        &rgba[(static_cast<std::size_t>(py) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(px)) *
                              4u];
                    if (!tex) {
                        blend(dst, tr * 255.f, tg * 255.f, tb * 255.f, c.alpha);
                        continue;
                    }
                    const float u = wrap(wa * a.u + wb * b.u + wd * d.u, tex->repeat);
                    const float v = wrap(wa * a.v + wb * b.v + wd * d.v, tex->repeat);
                    // The limit is needed because a clamped coordinate can be exactly 1: with 64
                    // texels, 0.5 gives texel 32, but 1 gives 64, which is held to 63.
                    const int tx =
                        std::min(static_cast<int>(u * static_cast<float>(tex->width)), tex->width - 1);
                    const int ty =
                        std::min(static_cast<int>(v * static_cast<float>(tex->height)), tex->height - 1);
                    const std::uint8_t* s =
                        &tex->rgba[(static_cast<std::size_t>(ty) * static_cast<std::size_t>(tex->width) +
                                    static_cast<std::size_t>(tx)) *
                                   4u];
                    // The tint scales the texel's colour, so white leaves it as it is. The two
                    // alphas multiply: a texel alpha of 128 in a command at 0.5 covers about a
                    // quarter.
                    blend(dst, s[0] * tr, s[1] * tg, s[2] * tb, static_cast<float>(s[3]) / 255.f * c.alpha);
                }
            }
        }
    }
    return true;
}

} // namespace support
