#pragma once

namespace engine {

/// The tilt keys' stand-in for a phone's accelerometer. It reports what a phone reports: the x
/// acceleration in g, below 0 while the phone is tilted to the right (its right edge down).
/// Holding Right tilts to the right, ramping to kFullTilt in kRampSeconds; releasing ramps back
/// to level at the same rate. kFullTilt is a gentle tilt of about 4 degrees: read once a frame,
/// it carries the ship across the screen in about a second.
class TiltKeys {
public:
    static constexpr double kFullTilt = 0.07;
    static constexpr double kRampSeconds = 1.0 / 3.0;

    void setLeft(bool down) { _left = down; }
    void setRight(bool down) { _right = down; }
    /// Lets go of both keys (their releases are not seen while the window is away).
    void release() { _left = _right = false; }
    /// Moves the reading `seconds` on towards the held keys' tilt.
    void advance(double seconds);

    /// The reading in g.
    double reading() const { return _reading; }
    /// A key is held, or the reading has not yet come back to level.
    bool inUse() const { return _left || _right || _reading != 0.0; }

private:
    bool _left = false, _right = false;
    double _reading = 0.0;
};

} // namespace engine
