/*
 * Runs a tween's clock: frame time is first spent on the delay, then begin() is called once and
 * update() gets the eased value until the duration is used up. If either returns false, the tween
 * ends without its completion callback.
 */
#include "engine/tweening/BaseTween.h"

#include "engine/animation/TimeEpsilon.h"

#include <algorithm>

namespace engine::tweening {
BaseTween::BaseTween(double duration, double delay, Transition transition)
    : _duration(std::max(0.0, duration)), _delay(std::max(0.0, delay)), _delayLeft(_delay),
      _transition(transition ? transition : Transitions::linear) {}

void BaseTween::advance(double seconds) {
    if (_paused || isFinished()) {
        return;
    }
    double left = std::max(0.0, seconds);
    if (_delayLeft > 0.0) {
        if (left < _delayLeft - kTimeEpsilon) {
            _delayLeft -= left;
            return;
        }
        // Time beyond the delay goes into the motion: with 0.1 left, a step of 0.3 moves the tween
        // by 0.2.
        left = left - _delayLeft;
        if (left < kTimeEpsilon)
            left = 0.0; // rounding left over from summed frame steps
        _delayLeft = 0.0;
    }
    if (!_started) {
        _started = true;
        if (!begin()) {
            _done = true; // target gone: dropped silently
            return;
        }
    }
    _elapsed = std::min(_duration, _elapsed + left);
    const bool atEnd = _duration - _elapsed <= kTimeEpsilon;
    if (atEnd)
        _elapsed = _duration;
    // Forcing 1 lands exactly on the end and avoids dividing by a zero duration.
    const float eased = atEnd ? 1.f : _transition(static_cast<float>(_elapsed / _duration));
    if (!update(eased)) {
        _done = true;
        return;
    }
    _onUpdate();
    if (atEnd && !_killed) {
        _done = true;
        _onComplete();
    }
}

} // namespace engine::tweening
