#pragma once

#include "engine/geom/Point.h"
#include "engine/tweening/BaseTween.h"
#include "engine/tweening/Spline.h"

#include <memory>
#include <span>

namespace engine::tweening {

/// Moves a display object's x and y along a smooth curve: from where it stands when the delay
/// ends, through `points` in order (in its parent's space), exactly onto the last point at the
/// end of the duration. The target is held weakly; once it is gone the tween is dropped.
/// Curviness and time resolution shape the curve as `Spline` documents.
class CurveTween : public BaseTween {
public:
    /// `points`: at least one.
    CurveTween(std::weak_ptr<DisplayObject> target, double duration, double delay, float curviness,
               float timeResolution, std::span<const Point> points,
               Transition transition = Transitions::linear);

    bool moves(const DisplayObject* object) const override;
    const std::weak_ptr<DisplayObject>& target() const { return _target; }
    /// The curve in use (built when the tween starts).
    const Spline& curve() const { return _curve; }

    /// Leaves on this thread's free list the blocks of `count` curve tweens through `points`
    /// points at `timeResolution` (as the constructor takes them) made and started at once.
    /// A table of lengths larger than BlockPool::kLargestBlock still comes from the heap.
    static void reserve(std::size_t count, std::size_t points, float timeResolution);

protected:
    bool begin() override;
    bool update(float eased) override;

private:
    std::weak_ptr<DisplayObject> _target;
    const DisplayObject* _targetAddress; // identity only
    float _curviness;
    int _timeResolution;
    // Where the target stands when the delay ends, then the points to pass: the curve's points,
    // handed to the curve when the tween starts.
    Spline::Points _points;
    Spline _curve;
};

} // namespace engine::tweening
