#pragma once
// Taps the open field as a player fires in a level: a finger goes down every few frames and
// lifts on the next, through the engine's touch queue, as the program delivers a window's
// touches (the stage's hit test, the touch event, the control's listeners). For the play
// benchmarks and the allocation test, beside the flow tests' pilot.

namespace engine {
class Engine;
}

namespace support {

class FieldTaps {
public:
    /// A tap every `period` frames (at least 2: down, then up).
    explicit FieldTaps(int period = 7);

    /// Queues this frame's touch, if any; call before the engine's frame.
    void step(engine::Engine& engine);

    int taps() const { return _taps; }

private:
    int _period;
    long _frame = 0;
    int _taps = 0;
};

} // namespace support
