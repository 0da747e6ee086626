/*
 * Draws a smooth cubic curve through a list of points and finds the point at a given fraction of
 * it. The constructor derives a tangent per point and, if samples are asked for, a table of
 * running lengths. pointAt() uses that table to turn the fraction into a segment and a position
 * within it, which segmentPoint() evaluates.
 */
#include "engine/tweening/Spline.h"

#include <algorithm>
#include <stdexcept>

namespace engine::tweening {

Spline::Spline(std::span<const Point> points, float curviness, int timeResolution)
    : Spline(Points(points.begin(), points.end()), curviness, timeResolution) {}

Spline::Spline(Points points, float curviness, int timeResolution)
    : _points(std::move(points)), _samples(std::max(0, timeResolution)) {
    if (_points.empty()) {
        throw std::invalid_argument("Spline: a curve needs at least one point");
    }
    const std::size_t n = _points.size();
    // Curviness 0 gives zero tangents and straight segments; 2 gives half the distance between the
    // neighbours, the Catmull-Rom curve.
    const float k = 0.25f * std::max(0.f, curviness);
    _tangents.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The ends use themselves as the missing neighbour.
        Point prev = _points[i == 0 ? 0 : i - 1];
        Point next = _points[i + 1 < n ? i + 1 : n - 1];
        _tangents[i] = (next - prev) * k;
    }
    if (const std::size_t count = sampleCount(n, _samples); count > 0) {
        _lengths.reserve(count);
        _lengths.push_back(0.f);
        Point last = _points[0];
        for (std::size_t s = 0; s + 1 < n; ++s) {
            for (int j = 1; j <= _samples; ++j) {
                Point p = segmentPoint(s, static_cast<float>(j) / static_cast<float>(_samples));
                // Adds up straight chords, so lengths are approximate and improve with more
                // samples. Entry s * _samples + j belongs to segment s at j / _samples.
                _lengths.push_back(_lengths.back() + Point::distance(last, p));
                last = p;
            }
        }
    }
}

std::size_t Spline::sampleCount(std::size_t points, int timeResolution) {
    if (timeResolution <= 0 || points < 2)
        return 0;
    // Three points at 10 samples make 2 * 10 + 1 = 21 entries, the first being the zero at the
    // start.
    return (points - 1) * static_cast<std::size_t>(timeResolution) + 1;
}

void Spline::reserve(std::size_t count, std::size_t points, int timeResolution) {
    // The points and the tangents take blocks of one size, the lengths another.
    BlockPool::reserve(points * sizeof(Point), 2 * count);
    if (const std::size_t samples = sampleCount(points, timeResolution); samples > 0)
        BlockPool::reserve(samples * sizeof(float), count);
}

// The Hermite weights give exactly p0 at t = 0 and p1 at t = 1. Neighbouring segments share the
// tangent at their common point, so the curve has no corner there.
Point Spline::segmentPoint(std::size_t s, float t) const {
    const Point p0 = _points[s], p1 = _points[s + 1];
    const Point m0 = _tangents[s], m1 = _tangents[s + 1];
    const float t2 = t * t, t3 = t2 * t;
    const float h00 = 2.f * t3 - 3.f * t2 + 1.f;
    const float h10 = t3 - 2.f * t2 + t;
    const float h01 = -2.f * t3 + 3.f * t2;
    const float h11 = t3 - t2;
    return p0 * h00 + m0 * h10 + p1 * h01 + m1 * h11;
}

Point Spline::pointAt(float fraction) const {
    const std::size_t segments = _points.size() - 1;
    if (segments == 0 || fraction <= 0.f)
        return _points.front();
    if (fraction >= 1.f)
        return _points.back();

    float position; // segment index plus the parameter within it
    // Without usable lengths each segment gets an equal share of the fraction, whatever its size.
    if (_lengths.empty() || _lengths.back() <= 0.f) {
        position = fraction * static_cast<float>(segments);
    } else {
        const float goal = fraction * _lengths.back();
        auto it = std::upper_bound(_lengths.begin(), _lengths.end(), goal);
        // Both bounds keep the pair of entries i and j inside the table.
        const std::size_t i =
            static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - _lengths.begin())) - 1;
        const std::size_t j = std::min(i + 1, _lengths.size() - 1);
        const float span = _lengths[j] - _lengths[i];
        const float within = span > 0.f ? (goal - _lengths[i]) / span : 0.f;
        // With 10 samples, i = 12 and within = 0.5 give 1.25: segment 1, a quarter of the way
        // along.
        position = (static_cast<float>(i) + within) / static_cast<float>(_samples);
    }
    // A position rounded up to the segment count would otherwise name a segment past the last one.
    std::size_t s = std::min(static_cast<std::size_t>(position), segments - 1);
    return segmentPoint(s, std::clamp(position - static_cast<float>(s), 0.f, 1.f));
}

} // namespace engine::tweening
