#pragma once

#include "engine/animation/PoolAllocator.h"
#include "engine/geom/Point.h"

#include <span>
#include <vector>

namespace engine::tweening {

/// A smooth curve through points in order: a cardinal (Hermite) spline whose tangent at each
/// inner point is `0.25 * curviness * (next - previous)`; curviness 0 gives straight lines,
/// 2 the classic Catmull-Rom curve, higher values rounder (and wider) bends.
/// `timeResolution` samples per segment even out the speed: a fraction of the way is a
/// fraction of the curve's length (0: each segment takes the same time, whatever its length).
/// `pointAt(0)` is the first point and `pointAt(1)` the last, exactly.
/// Its lists are pooled (curves are made per enemy entry in play).
class Spline {
public:
    using Points = std::vector<Point, PoolAllocator<Point>>;

    Spline() = default;
    /// `points`: at least one.
    Spline(Points points, float curviness, int timeResolution);
    Spline(std::span<const Point> points, float curviness, int timeResolution);

    Point pointAt(float fraction) const;
    /// The curve's length as sampled (0 without sampling).
    float length() const { return _lengths.empty() ? 0.f : _lengths.back(); }
    const Points& points() const { return _points; }

    /// Cumulative lengths kept for a curve through `points` points sampled `timeResolution`
    /// times a segment (0 without sampling).
    static std::size_t sampleCount(std::size_t points, int timeResolution);
    /// Leaves on this thread's free list the blocks of `count` curves through `points` points
    /// built at once: their point lists (when made pooled), tangents and lengths.
    static void reserve(std::size_t count, std::size_t points, int timeResolution);

private:
    Point segmentPoint(std::size_t segment, float t) const;

    Points _points;
    Points _tangents;
    int _samples = 0;
    std::vector<float, PoolAllocator<float>> _lengths; // cumulative length at every sample, from 0
};

} // namespace engine::tweening
