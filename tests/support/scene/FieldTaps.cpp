#include "support/scene/FieldTaps.h"

#include "engine/core/Engine.h"
#include "engine/display/Stage.h"

#include <algorithm>

namespace support {

namespace {
constexpr int kFinger = 0; // the mouse's finger
} // namespace

FieldTaps::FieldTaps(int period) : _period(std::max(2, period)) {}

void FieldTaps::step(engine::Engine& engine) {
    // Mid-screen, above the steering areas of every control scheme and below the counters.
    const float x = engine.stage().stageWidth() * 0.5f, y = engine.stage().stageHeight() * 0.4f;
    const long phase = _frame++ % _period;
    if (phase == 0) {
        engine.queueTouch(kFinger, engine::TouchPhase::Began, x, y);
        ++_taps;
    } else if (phase == 1) {
        engine.queueTouch(kFinger, engine::TouchPhase::Ended, x, y);
    }
}

} // namespace support
