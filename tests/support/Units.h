#pragma once

#include "game/model/ModelLocator.h"

namespace support {

/// Design units in pixels of the current screen (the tests' 540 x 960 unless set otherwise).
inline float u(double units) {
    return static_cast<float>(ModelLocator::scaleValue(units));
}

} // namespace support
