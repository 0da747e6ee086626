/*
 * Moves numeric properties of a display object from their current values to end values over time,
 * with delay, repeats, reversal and callbacks. The setters only record what is wanted;
 * advanceTime() does the work by spending its seconds on the delay, capturing the start values,
 * then stepping, writing the properties and calling back, cycle after cycle. The target is held
 * weakly, and the tween finishes without a completion callback once the target is gone. Callbacks
 * may reset the tween or detach it from its juggler, so the advance checks for both after each one
 * that it could continue from.
 */
#include "engine/animation/Tween.h"

#include "engine/animation/PoolAllocator.h"
#include "engine/animation/TimeEpsilon.h"
#include "engine/display/DisplayObject.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

float readProperty(const DisplayObject& t, TweenProperty p) {
    switch (p) {
    case TweenProperty::X:
        return t.x();
    case TweenProperty::Y:
        return t.y();
    case TweenProperty::Alpha:
        return t.alpha();
    // The uniform scale has no single value to read, so the horizontal scale stands for it, while
    // writing sets it through setScale().
    case TweenProperty::Scale:
    case TweenProperty::ScaleX:
        return t.scaleX();
    case TweenProperty::ScaleY:
        return t.scaleY();
    case TweenProperty::Width:
        return t.width();
    case TweenProperty::Height:
        return t.height();
    case TweenProperty::Rotation:
        return t.rotation();
    }
    return 0.f;
}

void writeProperty(DisplayObject& t, TweenProperty p, float v) {
    switch (p) {
    case TweenProperty::X:
        t.setX(v);
        break;
    case TweenProperty::Y:
        t.setY(v);
        break;
    case TweenProperty::Alpha:
        t.setAlpha(v);
        break;
    case TweenProperty::Scale:
        t.setScale(v);
        break;
    case TweenProperty::ScaleX:
        t.setScaleX(v);
        break;
    case TweenProperty::ScaleY:
        t.setScaleY(v);
        break;
    case TweenProperty::Width:
        t.setWidth(v);
        break;
    case TweenProperty::Height:
        t.setHeight(v);
        break;
    case TweenProperty::Rotation:
        t.setRotation(v);
        break;
    }
}

} // namespace

Tween::Tween(std::weak_ptr<DisplayObject> target, double time, Transition transition) {
    reset(std::move(target), time, transition);
}

// With its control block (two counts and a table pointer), a tween must fit a pooled block.
static_assert(sizeof(Tween) + 64 <= BlockPool::kLargestBlock, "a tween fits one pooled block");

std::shared_ptr<Tween> makeTween(std::weak_ptr<DisplayObject> target, double time, Transition transition) {
    return makePooled<Tween>(std::move(target), time, transition);
}

void reserveTweens(std::size_t count) {
    reservePooled<Tween>(count, std::weak_ptr<DisplayObject>{}, 0.0, Transitions::linear);
}

// Puts every setting back to its default, so a used tween can run again. Only the generation goes
// on counting: that is how an advanceTime() still on the stack notices that a callback reset the
// tween.
Tween& Tween::reset(std::weak_ptr<DisplayObject> target, double time, Transition transition) {
    // Kept apart from the weak pointer so that targets() can compare addresses without locking.
    _targetAddress = target.lock().get();
    _target = std::move(target);
    _transition = transition ? transition : Transitions::linear;
    _propertyCount = 0;
    _total = time < 0.0 ? 0.0 : time;
    _current = 0.0;
    _delay = _delayLeft = _repeatDelay = 0.0;
    _repeatCount = 1;
    _cycle = 0;
    _reverse = _started = _done = false;
    ++_generation;
    _onStart = nullptr;
    _onUpdate = nullptr;
    _onRepeat = nullptr;
    _onComplete = nullptr;
    return *this;
}

Tween& Tween::addProperty(TweenProperty property, float value, bool relative) {
    // A relative property has no end yet; captureStart() works it out from the start value and the
    // delta.
    Property p{property, 0.f, relative ? 0.f : value, relative ? value : 0.f, relative};
    // A second request for the same property replaces the first.
    auto props = properties();
    auto same =
        std::find_if(props.begin(), props.end(), [&](const Property& q) { return q.property == property; });
    // Appending copies p in already, and the assignment below then only matters for a replaced
    // slot.
    Property& slot = same != props.end() ? *same : (_properties[_propertyCount++] = p);
    slot = p;
    // Once running, the start capture in advanceTime() has passed, so a late property takes its
    // start value now. It joins the current cycle at its present progress.
    if (_started) {
        if (auto t = _target.lock())
            captureStart(*t, slot);
    }
    return *this;
}

Tween& Tween::animate(TweenProperty property, float endValue) {
    return addProperty(property, endValue, false);
}
Tween& Tween::animateBy(TweenProperty property, float delta) {
    return addProperty(property, delta, true);
}
Tween& Tween::moveTo(float x, float y) {
    return animate(TweenProperty::X, x).animate(TweenProperty::Y, y);
}
Tween& Tween::moveBy(float dx, float dy) {
    return animateBy(TweenProperty::X, dx).animateBy(TweenProperty::Y, dy);
}
Tween& Tween::scaleTo(float scale) {
    return animate(TweenProperty::Scale, scale);
}
Tween& Tween::fadeTo(float alpha) {
    return animate(TweenProperty::Alpha, alpha);
}
Tween& Tween::rotateTo(float radians) {
    return animate(TweenProperty::Rotation, radians);
}

Tween& Tween::setTransition(Transition transition) {
    _transition = transition ? transition : Transitions::linear;
    return *this;
}

Tween& Tween::setDelay(double seconds) {
    double d = seconds < 0.0 ? 0.0 : seconds;
    // After the start, _delayLeft may be counting down a pause between cycles, so it is left
    // alone.
    if (!_started)
        _delayLeft = d;
    _delay = d;
    return *this;
}

Tween& Tween::setRepeatCount(int count) {
    // Zero means repeat without end; 1, the value reset() sets, means a single run.
    _repeatCount = count < 0 ? 0 : count;
    return *this;
}

Tween& Tween::setReverse(bool reverse) {
    _reverse = reverse;
    return *this;
}

Tween& Tween::setRepeatDelay(double seconds) {
    _repeatDelay = seconds < 0.0 ? 0.0 : seconds;
    return *this;
}

Tween& Tween::onStart(InlineFunction fn) {
    _onStart = std::move(fn);
    return *this;
}
Tween& Tween::onUpdate(InlineFunction fn) {
    _onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::onRepeat(InlineFunction fn) {
    _onRepeat = std::move(fn);
    return *this;
}
Tween& Tween::onComplete(InlineFunction fn) {
    _onComplete = std::move(fn);
    return *this;
}

bool Tween::targets(const DisplayObject* object) const {
    // The expiry check is needed because a new object may be placed at the address of a destroyed
    // one.
    return object != nullptr && object == _targetAddress && !_target.expired();
}

float Tween::progress() const {
    // A zero-length tween would divide by zero, so it counts as 0 before the start and as 1 after
    // it.
    float ratio =
        _total > 0.0 ? static_cast<float>(_current / _total) : (_current >= _total && _started ? 1.f : 0.f);
    if (_total > 0.0 && _total - _current <= kTimeEpsilon)
        ratio = 1.f;
    // With reversal on, every second cycle runs backwards: at a quarter of cycle 1 the transition
    // is fed 0.75. Two cycles therefore finish at the start value.
    bool reversed = _reverse && (_cycle % 2 == 1);
    return _transition(reversed ? 1.f - ratio : ratio);
}

float Tween::endValue(TweenProperty property) const {
    for (const Property& p : properties()) {
        if (p.property == property) {
            // Before the start, a relative end is unknown, so NaN is returned, the same answer as
            // for a property that is not animated.
            return p.relative && !_started ? std::numeric_limits<float>::quiet_NaN() : p.end;
        }
    }
    return std::numeric_limits<float>::quiet_NaN();
}

// For a start of 40 and a delta of 10 the end becomes 50. An absolute end is left as requested.
void Tween::captureStart(const DisplayObject& target, Property& p) const {
    p.start = readProperty(target, p.property);
    if (p.relative)
        p.end = p.start + p.delta;
}

void Tween::apply(DisplayObject& target) const {
    const float eased = progress();
    for (const Property& p : properties()) {
        // The ends are set exactly: start + (end - start) * 1 need not equal end in floats.
        float v = eased == 1.f ? p.end : eased == 0.f ? p.start : p.start + (p.end - p.start) * eased;
        writeProperty(target, p.property, v);
    }
}

void Tween::advanceTime(double seconds) {
    if (_done) {
        return;
    }
    // Held for the whole advance: a callback that disposes the target stays safe.
    std::shared_ptr<DisplayObject> target = _target.lock();
    if (!target) {
        _done = true;
        return;
    }
    const std::uint32_t generation = _generation;
    const bool wasInJuggler = isInJuggler();
    // A callback that resets this tween, or takes it off its juggler, ends this advance.
    auto interrupted = [&] { return _generation != generation || (wasInJuggler && !isInJuggler()); };

    // One pass of the loop is one cycle with the delay before it. Take a time of 1 s, two cycles,
    // a repeat delay of 0.5 s and an advance of 1.75 s: the first pass spends 1 s, the second
    // waits 0.5 s and moves 0.25 s into its cycle.
    double left = seconds < 0.0 ? 0.0 : seconds;
    for (;;) {
        if (_delayLeft > 0.0) {
            if (left < _delayLeft - kTimeEpsilon) {
                _delayLeft -= left;
                return;
            }
            // The time beyond the delay carries on into the motion, so a coarse frame step does
            // not push the tween back.
            left -= _delayLeft;
            if (left < kTimeEpsilon)
                left = 0.0; // rounding left over from summed frame steps
            _delayLeft = 0.0;
        }
        if (!_started) {
            _started = true;
            // Captured after the delay and not at creation, so changes made to the target while
            // waiting are respected. Later cycles reuse these values, which makes each repeat
            // cover the same range.
            for (Property& p : properties())
                captureStart(*target, p);
            _onStart();
            if (interrupted())
                return;
        }
        const double step = std::min(left, _total - _current);
        _current += step;
        left -= step;
        // Snapping to the full time within the margin keeps a rounding error from costing one more
        // frame.
        const bool cycleEnd = _total - _current <= kTimeEpsilon;
        if (cycleEnd)
            _current = _total;
        apply(*target);
        _onUpdate();
        if (interrupted())
            return;
        if (!cycleEnd)
            return;

        if (_repeatCount == 1) {
            // Set before the callback, so the handler already finds the tween complete. If it
            // calls reset(), the flag is cleared again and nothing after the call overwrites that.
            _done = true;
            _onComplete();
            return;
        }
        // The count runs down to 1, which marks the last cycle; 0 is never lowered and so repeats
        // endlessly.
        if (_repeatCount > 1)
            --_repeatCount;
        ++_cycle;
        _current = 0.0;
        // Set before onRepeat, so the state of the next cycle is in place when the handler runs.
        _delayLeft = _repeatDelay;
        _onRepeat();
        if (interrupted())
            return;
        // Zero-length cycles run one per advance, never in a tight loop.
        if (left <= kTimeEpsilon || (step <= 0.0 && _repeatDelay <= 0.0))
            return;
    }
}

} // namespace engine
