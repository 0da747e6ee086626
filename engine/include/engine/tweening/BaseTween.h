#pragma once

#include "engine/animation/Callback.h"
#include "engine/animation/Transitions.h"

namespace engine {
class DisplayObject;
}

namespace engine::tweening {

/// A tween of the tweening library: waits `delay` seconds, then runs its progress 0..1 over
/// `duration` seconds (eased by its transition) on the library's own clock, then completes.
/// It ends exactly on its end state; a zero duration ends on the first advance after the delay.
class BaseTween {
public:
    BaseTween(double duration, double delay, Transition transition);
    virtual ~BaseTween() = default;
    BaseTween(const BaseTween&) = delete;
    BaseTween& operator=(const BaseTween&) = delete;

    /// Advanced by the library's clock (TweenEngine); does nothing while paused.
    void advance(double seconds);

    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }
    /// Stops the tween where it is; nothing fires and its engine lets it go.
    void kill() { _killed = true; }
    bool isKilled() const { return _killed; }
    bool isComplete() const { return _done; }
    /// True once the tween has nothing left to do (complete, killed or target gone).
    bool isFinished() const { return _done || _killed; }
    bool isStarted() const { return _started; }

    double duration() const { return _duration; }
    double delay() const { return _delay; }
    /// Seconds run since the delay ended.
    double elapsed() const { return _elapsed; }

    void setOnUpdate(InlineFunction fn) { _onUpdate = std::move(fn); }
    void setOnComplete(InlineFunction fn) { _onComplete = std::move(fn); }

    /// True when the tween moves `object` (its target, or a follower of its path).
    virtual bool moves(const DisplayObject* object) const = 0;

protected:
    /// Reads the start state when the delay ends; false when the target is gone.
    virtual bool begin() = 0;
    /// Applies the eased progress (exactly 1 at the end); false when the target is gone.
    virtual bool update(float eased) = 0;

private:
    double _duration;
    double _delay;
    double _delayLeft;
    double _elapsed = 0.0;
    Transition _transition;
    bool _paused = false;
    bool _killed = false;
    bool _started = false;
    bool _done = false;
    Callback _onUpdate;
    Callback _onComplete;
};

} // namespace engine::tweening
