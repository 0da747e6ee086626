#pragma once

namespace engine {

/// Anything a scheduler advances once per frame: tweens, delayed calls, frame animations,
/// nested schedulers, per-frame objects.
class Animatable {
public:
    virtual ~Animatable() = default;
    /// `seconds`: the frame's time step (1/60 s in play).
    virtual void advanceTime(double seconds) = 0;
};

} // namespace engine
