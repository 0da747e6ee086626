#pragma once

#include "engine/animation/Animatable.h"
#include "engine/animation/Callback.h"

#include <memory>
#include <string>

namespace engine {

/// A call made after a delay, once or repeatedly, when advanced by a juggler.
/// With an owner, the call is dropped unfired as soon as the owner is gone.
/// Catch-up: a long step fires once per full delay it covers (the rest carries over).
class DelayedCall : public Animatable {
public:
    /// `delay` in seconds; `owner` held weakly (empty: no owner); `tag` for cancellation.
    DelayedCall(InlineFunction call, double delay, std::weak_ptr<const void> owner = {},
                std::string tag = {});

    /// How many times the call fires in all; 0 repeats for ever. Default 1.
    void setRepeatCount(int count) { _repeatCount = count < 0 ? 0 : count; }
    int repeatCount() const { return _repeatCount; }
    /// Times fired so far.
    int fireCount() const { return _fired; }

    double delay() const { return _delay; }
    /// Seconds since the last firing (or since the start).
    double currentTime() const { return _current; }
    const std::string& tag() const { return _tag; }
    /// True when the call was made for `owner` (nullptr: made without one) with `tag`
    /// (an empty `tag` matches every tag).
    bool matches(const void* owner, const std::string& tag) const;
    bool ownerGone() const;

    void advanceTime(double seconds) override;
    bool isComplete() const override { return _done; }

private:
    Callback _call;
    double _delay;
    double _current = 0.0;
    int _repeatCount = 1;
    int _fired = 0;
    bool _done = false;
    bool _hasOwner;
    const void* _ownerAddress; // identity only, never dereferenced
    std::weak_ptr<const void> _owner;
    std::string _tag;
};

/// A new delayed call (see DelayedCall's constructor) in a pooled block, as `makeTween`.
std::shared_ptr<DelayedCall> makeDelayedCall(InlineFunction call, double delay,
                                             std::weak_ptr<const void> owner = {}, std::string tag = {});
/// Room for `count` delayed calls made at once by `makeDelayedCall` without the heap.
void reserveDelayedCalls(std::size_t count);

} // namespace engine
