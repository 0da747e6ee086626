/*
 * Turns frame steps in seconds into ticks at a fixed delay in milliseconds, with an optional limit
 * on their number. A long step fires several ticks and keeps the rest: 0.25 s at a 100 ms delay
 * gives two ticks and carries 50 ms over.
 */
#include "engine/animation/Timer.h"

#include "engine/animation/TimeEpsilon.h"

#include <stdexcept>
#include <string>

namespace engine {

Timer::Timer(double delayMs, int repeatCount)
    : _delayMs(0.0), _repeatCount(repeatCount < 0 ? 0 : repeatCount) {
    setDelayMs(delayMs);
}

void Timer::setDelayMs(double delayMs) {
    // Written as a negation so that NaN is refused too. A delay of zero would keep the loop in
    // advanceTime() from ending.
    if (!(delayMs > 0.0)) {
        throw std::invalid_argument("Timer: the delay must be above 0 ms, got " + std::to_string(delayMs));
    }
    _delayMs = delayMs;
}

void Timer::start() {
    if (_running)
        return;
    _running = true;
    _elapsedMs = 0.0;
}

void Timer::stop() {
    _running = false;
    _elapsedMs = 0.0;
}

void Timer::reset() {
    stop();
    _count = 0;
}

void Timer::advanceTime(double seconds) {
    if (!_running)
        return;
    const bool wasInJuggler = isInJuggler();
    _elapsedMs += seconds * 1000.0;
    // Milliseconds: the same rounding margin as the other clocks, scaled.
    while (_running && _elapsedMs >= _delayMs - kTimeEpsilon * 1000.0) {
        _elapsedMs -= _delayMs;
        if (_elapsedMs < 0.0)
            _elapsedMs = 0.0;
        ++_count;
        const bool last = _repeatCount != 0 && _count >= _repeatCount;
        // Cleared before the handlers run, so a start() made by one of them is not undone.
        if (last)
            _running = false;
        _onTick();
        if (last)
            _onComplete();
        if (wasInJuggler && !isInJuggler())
            return; // taken off its juggler by a handler
    }
}

} // namespace engine
