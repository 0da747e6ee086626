#pragma once

#include "engine/geom/Point.h"
#include "engine/geom/Rect.h"

namespace engine {

/// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static Matrix identity() { return {}; }
    /// This transform followed by `other` (other * this).
    Matrix concat(const Matrix& other) const;
    Matrix inverted() const;
    Point transform(Point p) const;
    /// Bounds of a transformed rectangle.
    Rect transform(const Rect& r) const;
    void translate(float dx, float dy);
    void scale(float sx, float sy);
    void rotate(float radians);
};

} // namespace engine
