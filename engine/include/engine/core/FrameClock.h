#pragma once

namespace engine {

/// Paces fixed logic frames against wall-clock time for the desktop loop: each `frames` call
/// says how many 1/60 s frames are due, at most `maxCatchUp`; time beyond that is dropped, so
/// a hitch (a dragged window, a debugger stop) never turns into a burst of frames.
class FrameClock {
public:
    explicit FrameClock(double frameSeconds = 1.0 / 60.0, int maxCatchUp = 4)
        : _frame(frameSeconds), _maxCatchUp(maxCatchUp) {}

    /// Adds `elapsedSeconds` of wall time; returns the frames to run now (0..maxCatchUp).
    int frames(double elapsedSeconds);
    /// Seconds until the next frame is due (for sleeping).
    double untilNext() const { return _frame - _pending; }
    /// Forgets pending time (after a stop, a load or a resume).
    void reset() { _pending = 0.0; }

private:
    double _frame;
    int _maxCatchUp;
    double _pending = 0.0;
};

} // namespace engine
