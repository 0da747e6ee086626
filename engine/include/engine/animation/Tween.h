#pragma once

#include "engine/animation/Animatable.h"
#include "engine/animation/Callback.h"
#include "engine/animation/Transitions.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class DisplayObject;

/// What a tween animates. `Scale` sets scaleX and scaleY together (its start is scaleX);
/// `Width`/`Height` go through the setters that scale the object; `Rotation` in radians.
enum class TweenProperty { X, Y, Alpha, Scale, ScaleX, ScaleY, Width, Height, Rotation };

/// Animates properties of one display object over time, when advanced by a juggler.
/// The target is held weakly: a tween whose target is gone is dropped silently.
/// Start values are read when the tween starts (after its delay), so relative moves
/// (`animateBy`, `moveBy`) are fixed then. A zero duration completes on the first advance.
/// Repeats: `repeatCount` cycles in all (0 = for ever); with `reverse` every second cycle runs
/// backwards; `repeatDelay` waits between cycles. A long step carries over into the next cycle.
/// A tween taken off its juggler stops where it is; nothing fires.
class Tween : public Animatable {
public:
    Tween(std::weak_ptr<DisplayObject> target, double time, Transition transition = Transitions::linear);

    /// Makes this object a fresh tween (no properties, callbacks, delay or repeats), ready to
    /// be added again; also from inside one of its own callbacks.
    Tween& reset(std::weak_ptr<DisplayObject> target, double time,
                 Transition transition = Transitions::linear);

    /// Animates `property` to `endValue`.
    Tween& animate(TweenProperty property, float endValue);
    /// Animates `property` by `delta` from the value it has when the tween starts.
    Tween& animateBy(TweenProperty property, float delta);
    Tween& moveTo(float x, float y);
    Tween& moveBy(float dx, float dy);
    Tween& scaleTo(float scale);
    Tween& fadeTo(float alpha);
    Tween& rotateTo(float radians);

    Tween& setTransition(Transition transition);
    /// Seconds before the tween starts.
    Tween& setDelay(double seconds);
    /// Cycles in all; 0 repeats for ever. Default 1.
    Tween& setRepeatCount(int count);
    Tween& setReverse(bool reverse);
    /// Seconds between two cycles.
    Tween& setRepeatDelay(double seconds);

    /// Callbacks; completion arguments are captured by the function.
    Tween& onStart(InlineFunction fn);
    Tween& onUpdate(InlineFunction fn);
    Tween& onRepeat(InlineFunction fn);
    Tween& onComplete(InlineFunction fn);

    void advanceTime(double seconds) override;
    bool isComplete() const override { return _done; }

    const std::weak_ptr<DisplayObject>& target() const { return _target; }
    /// True when `object` is this tween's living target.
    bool targets(const DisplayObject* object) const;
    Transition transition() const { return _transition; }
    double totalTime() const { return _total; }
    /// Seconds into the running cycle (0 during a delay).
    double currentTime() const { return _current; }
    double delay() const { return _delay; }
    int repeatCount() const { return _repeatCount; }
    bool isStarted() const { return _started; }
    /// The cycle under way, from 0.
    int currentCycle() const { return _cycle; }
    /// The eased progress of the running cycle, 0..1 (reversed cycles run 1 to 0).
    float progress() const;
    /// The end value `property` is headed for (the start plus delta for relative ones once
    /// started); NaN when the property is not animated.
    float endValue(TweenProperty property) const;

private:
    struct Property {
        TweenProperty property;
        float start;
        float end;
        float delta;
        bool relative;
    };
    Tween& addProperty(TweenProperty property, float value, bool relative);
    void captureStart(const DisplayObject& target, Property& p) const;
    void apply(DisplayObject& target) const;

    std::weak_ptr<DisplayObject> _target;
    const DisplayObject* _targetAddress = nullptr; // identity only
    Transition _transition = Transitions::linear;
    // One slot per kind of property (a property animated twice keeps one slot): held inline,
    // so a tween made in play allocates nothing for its properties.
    static constexpr std::size_t kPropertyKinds = 9;
    static_assert(static_cast<std::size_t>(TweenProperty::Rotation) + 1 == kPropertyKinds,
                  "a slot for every kind of property");
    std::array<Property, kPropertyKinds> _properties{};
    std::size_t _propertyCount = 0;
    std::span<Property> properties() { return {_properties.data(), _propertyCount}; }
    std::span<const Property> properties() const { return {_properties.data(), _propertyCount}; }
    double _total = 0.0;
    double _current = 0.0;
    double _delay = 0.0;
    double _delayLeft = 0.0;
    double _repeatDelay = 0.0;
    int _repeatCount = 1;
    int _cycle = 0;
    bool _reverse = false;
    bool _started = false;
    bool _done = false;
    std::uint32_t _generation = 0;
    Callback _onStart, _onUpdate, _onRepeat, _onComplete;
};

/// A new tween (see Tween's constructor) in a pooled block: the way to make tweens in play,
/// where making one must not go to the heap.
std::shared_ptr<Tween> makeTween(std::weak_ptr<DisplayObject> target, double time,
                                 Transition transition = Transitions::linear);
/// Room for `count` tweens made at once by `makeTween` without the heap (see reservePooled).
void reserveTweens(std::size_t count);

} // namespace engine
