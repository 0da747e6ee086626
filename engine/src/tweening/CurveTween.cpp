/*
 * Moves one object along a spline from where it stands when the delay is over through the given
 * points. The target is held weakly, and once it is gone begin() or update() returns false, which
 * ends the tween.
 */
#include "engine/tweening/CurveTween.h"

#include "engine/display/DisplayObject.h"

#include <cmath>
#include <stdexcept>

namespace engine::tweening {
namespace {

int samplesOf(float timeResolution) {
    // Zero samples make the spline do without its length table; 0.4 rounds down to that too.
    return timeResolution > 0.f ? static_cast<int>(std::lround(timeResolution)) : 0;
}

} // namespace

CurveTween::CurveTween(std::weak_ptr<DisplayObject> target, double duration, double delay, float curviness,
                       float timeResolution, std::span<const Point> points, Transition transition)
    : BaseTween(duration, delay, transition), _target(std::move(target)),
      _targetAddress(_target.lock().get()), _curviness(curviness),
      _timeResolution(samplesOf(timeResolution)) {
    if (points.empty()) {
        throw std::invalid_argument("CurveTween: the curve needs at least one point to pass");
    }
    _points.reserve(points.size() + 1);
    _points.emplace_back(); // the start, read when the tween starts
    _points.insert(_points.end(), points.begin(), points.end());
}

void CurveTween::reserve(std::size_t count, std::size_t points, float timeResolution) {
    // The constructor throws on an empty curve, so there is nothing to build in advance.
    if (points == 0)
        return;
    // The curve starts where its target stands: one point more than it is given.
    Spline::reserve(count, points + 1, samplesOf(timeResolution));
    const std::vector<Point> passed(points);
    reservePooled<CurveTween>(count, std::weak_ptr<DisplayObject>{}, 1.0, 0.0, 0.f, timeResolution,
                              std::span<const Point>(passed));
}

bool CurveTween::moves(const DisplayObject* object) const {
    // The address only identifies the target. The expiry check keeps a new object at a reused
    // address from being taken for it.
    return object != nullptr && object == _targetAddress && !_target.expired();
}

bool CurveTween::begin() {
    auto t = _target.lock();
    if (!t)
        return false;
    _points.front() = Point(t->x(), t->y());
    // The points are moved into the spline, so this can run only once per tween.
    _curve = Spline(std::move(_points), _curviness, _timeResolution);
    return true;
}

bool CurveTween::update(float eased) {
    auto t = _target.lock();
    if (!t)
        return false;
    const Point p = _curve.pointAt(eased);
    t->setX(p.x);
    t->setY(p.y);
    return true;
}

} // namespace engine::tweening
