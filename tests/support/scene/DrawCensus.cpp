/*
 * Passes every call on to the wrapped backend and files each draw under one path, judged from its
 * corners, its texture coordinates and the size and repeat flag noted when the texture was
 * created. Tallies gather in _current and move to _last at the next beginFrame(), so the results
 * of a frame can be read only after another has begun.
 */
#include "support/scene/DrawCensus.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace support {

namespace {
constexpr float kEps = 1e-3f;
bool near(float a, float b) {
    return std::fabs(a - b) <= kEps;
}
} // namespace

const char* DrawCensus::pathName(Path p) {
    // Indexed by Path, so the order must follow the enum.
    static const char* names[kPaths] = {"fill",     "copy", "copy scaled", "copy rotated/flipped",
                                        "geometry", "tiled"};
    return names[p];
}

engine::TextureId DrawCensus::createTexture(int width, int height, const std::uint8_t* rgba, bool repeat) {
    const engine::TextureId id = _inner->createTexture(width, height, rgba, repeat);
    _sizes[id] = Size{width, height, repeat};
    return id;
}

void DrawCensus::destroyTexture(engine::TextureId id) {
    _sizes.erase(id);
    _inner->destroyTexture(id);
}

void DrawCensus::beginFrame(std::uint32_t clearColor) {
    _last = _current;
    _current = {};
    _inner->beginFrame(clearColor);
}

void DrawCensus::draw(const engine::DrawCommand& c) {
    _inner->draw(c);
    const auto &p0 = c.corners[0], &p1 = c.corners[1], &p2 = c.corners[2], &p3 = c.corners[3];
    const float ex = p1.x - p0.x, ey = p1.y - p0.y, fx = p2.x - p0.x, fy = p2.y - p0.y;
    const float w = std::hypot(ex, ey), h = std::hypot(fx, fy);
    // The cross product of the two edges from corner 0: 30 x 20 gives 600 at any rotation.
    const double area = std::fabs(double(ex) * fy - double(ey) * fx);
    auto count = [&](Path p) {
        ++_current[p].draws;
        _current[p].pixels += area;
    };
    const bool parallelogram = near(p3.x, p0.x + ex + fx) && near(p3.y, p0.y + ey + fy);
    // Scaling by w * h compares the cosine of the angle, so the tolerance is the same for small
    // and large quads.
    const bool square = w > 0.f && h > 0.f && std::fabs(ex * fx + ey * fy) <= kEps * w * h;
    if (c.texture == 0) {
        const bool axis = near(p0.y, p1.y) && near(p0.x, p2.x) && near(p3.x, p1.x) && near(p3.y, p2.y);
        count(axis ? Fill : Geometry);
        return;
    }
    const auto it = _sizes.find(c.texture);
    // A texture not created through this object is drawn but left uncounted.
    if (it == _sizes.end())
        return;
    const Size& t = it->second;
    const bool uvRect = near(p1.v, p0.v) && near(p2.u, p0.u) && near(p3.u, p1.u) && near(p3.v, p2.v);
    if (!parallelogram || !uvRect || !square) {
        count(Geometry);
        return;
    }
    const float uMin = std::min(p0.u, p1.u), uMax = std::max(p0.u, p1.u);
    const float vMin = std::min(p0.v, p2.v), vMax = std::max(p0.v, p2.v);
    const bool outside = uMin < -kEps || vMin < -kEps || uMax > 1.f + kEps || vMax > 1.f + kEps;
    const bool upright = ex > 0.f && std::fabs(ey) <= kEps && fy > 0.f;
    const bool flipped = p1.u < p0.u || p2.v < p0.v;
    if (outside) {
        count(t.repeat && upright && !flipped ? Tiled : Geometry);
        return;
    }
    if (!upright || flipped) {
        count(CopyEx);
        return;
    }
    // Half of a 64 pixel texture is 32 wide: drawn 32 wide it is a plain copy, drawn 33 wide a
    // scaled one.
    const float srcW = (uMax - uMin) * float(t.w), srcH = (vMax - vMin) * float(t.h);
    count(std::fabs(srcW - w) > 0.5f || std::fabs(srcH - h) > 0.5f ? CopyScaled : Copy);
}

std::string DrawCensus::describe() const {
    std::string out;
    char line[160];
    for (int p = 0; p < kPaths; ++p) {
        std::snprintf(line, sizeof line, "  %-22s %4d draws %9.0f px (%.2f screens)\n", pathName(Path(p)),
                      _last[p].draws, _last[p].pixels, _last[p].pixels / double(width() * height()));
        out += line;
    }
    return out;
}

} // namespace support
