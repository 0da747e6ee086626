#include "engine/core/FrameClock.h"

#include "engine/animation/TimeEpsilon.h"

#include <cmath>

namespace engine {

int FrameClock::frames(double elapsedSeconds) {
    if (elapsedSeconds > 0.0)
        _pending += elapsedSeconds;
    int n = int(std::floor(_pending / _frame + kTimeEpsilon)); // rounding must not lose a frame
    if (n > _maxCatchUp) {
        _pending = 0.0; // too far behind: run a few frames and drop the rest
        return _maxCatchUp;
    }
    _pending -= n * _frame;
    return n;
}

} // namespace engine
