#include "engine/geom/Rect.h"

#include <algorithm>

namespace engine {

bool Rect::intersects(const Rect& other) const {
    return !isEmpty() && !other.isEmpty() && x < other.right() && other.x < right() && y < other.bottom() &&
           other.y < bottom();
}

Rect Rect::intersection(const Rect& other) const {
    const float l = std::max(x, other.x);
    const float t = std::max(y, other.y);
    const float r = std::min(right(), other.right());
    const float b = std::min(bottom(), other.bottom());
    if (r <= l || b <= t) {
        return {};
    }
    return {l, t, r - l, b - t};
}

Rect Rect::unionWith(const Rect& other) const {
    if (isEmpty()) {
        return other;
    }
    if (other.isEmpty()) {
        return *this;
    }
    const float l = std::min(x, other.x);
    const float t = std::min(y, other.y);
    const float r = std::max(right(), other.right());
    const float b = std::max(bottom(), other.bottom());
    return {l, t, r - l, b - t};
}

bool Rect::contains(Point p) const {
    return p.x >= x && p.y >= y && p.x < right() && p.y < bottom();
}

} // namespace engine
