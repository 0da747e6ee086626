#pragma once

#include "engine/animation/Animatable.h"
#include "engine/animation/Callback.h"

namespace engine {

/// A repeating clock driven by the juggler it is added to: it ticks only while that juggler
/// advances. Made stopped; `start()` gives the first tick one delay later.
/// Catch-up: one tick per full delay of juggler time; a long step fires as many ticks as
/// periods it covers and carries the rest over, so no tick is lost or doubled.
/// The timer stays on its juggler when stopped or finished; take it off to let it go.
class Timer : public Animatable {
public:
    /// `delayMs`: milliseconds between ticks (must be > 0); `repeatCount`: ticks in all,
    /// 0 = for ever.
    explicit Timer(double delayMs, int repeatCount = 0);

    /// Starts counting a fresh delay; does nothing while running.
    void start();
    /// Stops counting; the time towards the next tick is dropped, the handlers stay.
    void stop();
    /// Stops and sets the tick count back to 0.
    void reset();
    bool running() const { return _running; }

    /// Ticks so far (since the last reset).
    int currentCount() const { return _count; }
    double delayMs() const { return _delayMs; }
    void setDelayMs(double delayMs);
    int repeatCount() const { return _repeatCount; }
    void setRepeatCount(int count) { _repeatCount = count < 0 ? 0 : count; }

    /// Called on every tick; an empty function detaches the handler (also from inside it).
    void setOnTick(InlineFunction fn) { _onTick = std::move(fn); }
    void clearOnTick() { _onTick = nullptr; }
    /// Called once after the last of `repeatCount` ticks (never when repeating for ever).
    void setOnComplete(InlineFunction fn) { _onComplete = std::move(fn); }

    void advanceTime(double seconds) override;

private:
    double _delayMs;
    double _elapsedMs = 0.0;
    int _repeatCount;
    int _count = 0;
    bool _running = false;
    Callback _onTick;
    Callback _onComplete;
};

} // namespace engine
