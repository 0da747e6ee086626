#pragma once

#include "engine/geom/Point.h"

namespace engine {

/// An axis-aligned rectangle; x, y is the top-left corner.
struct Rect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;

    constexpr Rect() = default;
    constexpr Rect(float px, float py, float w, float h) : x(px), y(py), width(w), height(h) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float left() const { return x; }
    constexpr float top() const { return y; }
    constexpr float right() const { return x + width; }
    constexpr float bottom() const { return y + height; }
    constexpr bool isEmpty() const { return width <= 0.f || height <= 0.f; }

    /// True when the two rectangles overlap by a positive area.
    bool intersects(const Rect& other) const;
    /// The overlapping part; empty (0 size) when they do not overlap.
    Rect intersection(const Rect& other) const;
    /// The smallest rectangle holding both (an empty rectangle counts as nothing).
    Rect unionWith(const Rect& other) const;
    bool contains(Point p) const;
};

} // namespace engine
