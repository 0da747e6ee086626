#pragma once

namespace engine {

class Juggler;

/// Anything a scheduler advances once per frame: tweens, delayed calls, frame animations,
/// nested schedulers, per-frame objects.
class Animatable {
public:
    virtual ~Animatable() = default;
    /// `seconds`: the frame's time step (1/60 s in play).
    virtual void advanceTime(double seconds) = 0;
    /// True once the member has nothing left to do (a finished tween or delayed call, a tween
    /// whose target is gone); the juggler that advanced it then lets it go.
    virtual bool isComplete() const { return false; }
    /// True while at least one juggler holds this member. Members that fire several times in
    /// one advance (catch-up) stop as soon as a callback takes them off their juggler.
    bool isInJuggler() const { return _jugglerCount > 0; }

private:
    friend class Juggler;
    int _jugglerCount = 0;
};

} // namespace engine
