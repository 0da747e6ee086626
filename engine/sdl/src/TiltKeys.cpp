#include "engine/sdl/TiltKeys.h"

#include <algorithm>

namespace engine {

void TiltKeys::advance(double seconds) {
    // Tilted right, a phone's x axis points a little downwards: its reading goes below 0.
    const double target = ((_left ? 1.0 : 0.0) - (_right ? 1.0 : 0.0)) * kFullTilt;
    const double step = kFullTilt / kRampSeconds * seconds;
    if (_reading < target)
        _reading = std::min(target, _reading + step);
    else if (_reading > target)
        _reading = std::max(target, _reading - step);
}

} // namespace engine
