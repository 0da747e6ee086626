#include "engine/geom/Matrix.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Matrix Matrix::concat(const Matrix& o) const {
    Matrix m;
    m.a = o.a * a + o.c * b;
    m.b = o.b * a + o.d * b;
    m.c = o.a * c + o.c * d;
    m.d = o.b * c + o.d * d;
    m.tx = o.a * tx + o.c * ty + o.tx;
    m.ty = o.b * tx + o.d * ty + o.ty;
    return m;
}

Matrix Matrix::inverted() const {
    const float det = a * d - b * c;
    if (det == 0.f) {
        // A degenerate transform (scale 0) has no inverse: map every point to nowhere, so a
        // hit test never finds a node that was squashed flat.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        Matrix z;
        z.a = z.b = z.c = z.d = 0.f;
        z.tx = z.ty = nan;
        return z;
    }
    Matrix m;
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

Point Matrix::transform(Point p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Rect Matrix::transform(const Rect& r) const {
    const Point p0 = transform(Point{r.x, r.y});
    const Point p1 = transform(Point{r.right(), r.y});
    const Point p2 = transform(Point{r.x, r.bottom()});
    const Point p3 = transform(Point{r.right(), r.bottom()});
    const float l = std::min({p0.x, p1.x, p2.x, p3.x});
    const float t = std::min({p0.y, p1.y, p2.y, p3.y});
    const float rr = std::max({p0.x, p1.x, p2.x, p3.x});
    const float b = std::max({p0.y, p1.y, p2.y, p3.y});
    return {l, t, rr - l, b - t};
}

void Matrix::translate(float dx, float dy) {
    tx += dx;
    ty += dy;
}

void Matrix::scale(float sx, float sy) {
    a *= sx;
    c *= sx;
    tx *= sx;
    b *= sy;
    d *= sy;
    ty *= sy;
}

void Matrix::rotate(float radians) {
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    Matrix r;
    r.a = cs;
    r.b = sn;
    r.c = -sn;
    r.d = cs;
    *this = concat(r);
}

} // namespace engine
