#pragma once

#include "engine/animation/Animatable.h"
#include "engine/animation/InlineFunction.h"
#include "engine/animation/Transitions.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class DelayedCall;
class DisplayObject;
class Tween;

/// A scheduler: advances its members once per `advanceTime`, in the order they were added.
/// Re-entrancy rules (all tested):
/// - adding a member already present changes nothing;
/// - a member added during an advance first advances in the next call;
/// - a member removed during an advance is not advanced again, from that moment on;
/// - purge or removal from inside a member's own callback is safe (also of other jugglers);
/// - purge drops everything without firing completions;
/// - a nested juggler detached by one of its own callbacks stops advancing at once.
/// Members are held strongly while they belong here; while a member runs the juggler also holds
/// it, so a callback that drops the last other reference is safe until it returns.
/// Finished members (isComplete) are let go after their advance. Steady state allocates nothing:
/// removed entries are only marked during an advance and compacted after it.
class Juggler : public Animatable, public std::enable_shared_from_this<Juggler> {
public:
    Juggler();
    ~Juggler() override;
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    void add(std::shared_ptr<Animatable> member);
    void remove(const Animatable* member);
    bool contains(const Animatable* member) const;
    /// Removes every tween whose target is `target` (delayed calls stay).
    void removeTweens(const DisplayObject* target);
    bool containsTweens(const DisplayObject* target) const;

    /// A new tween of `target` over `time` seconds (a pooled one, see makeTween), already added here.
    std::shared_ptr<Tween> tween(std::weak_ptr<DisplayObject> target, double time,
                                 Transition transition = Transitions::linear);

    /// Calls `call` after `delay` seconds. `owner` is held weakly: once it is gone the call is
    /// dropped. `tag` names the call for `removeDelayedCalls`.
    std::shared_ptr<DelayedCall> delayCall(InlineFunction call, double delay,
                                           std::weak_ptr<const void> owner = {}, std::string tag = {});
    /// Cancels the pending calls of `owner` with `tag` (every tag when `tag` is empty).
    /// `owner` nullptr names the calls made without an owner.
    void removeDelayedCalls(const void* owner, const std::string& tag = {});
    bool containsDelayedCalls(const void* owner, const std::string& tag = {}) const;

    /// Drops every member without firing anything.
    void purge();
    void advanceTime(double seconds) override;
    /// Seconds advanced in all (attached time only, for a nested juggler).
    double elapsedTime() const { return _elapsed; }
    /// Members present (those removed during the running advance not counted).
    std::size_t size() const { return _live; }
    bool isAdvancing() const { return _advancing > 0; }
    /// Room for `members` members at once, so adding up to that many allocates nothing.
    void reserve(std::size_t members) { _members.reserve(members); }

private:
    struct Member {
        std::shared_ptr<Animatable> object;
        Tween* tween;      // the same object when it is a tween, else nullptr
        DelayedCall* call; // the same object when it is a delayed call, else nullptr
        bool removed;
    };
    void drop(std::size_t index);
    template <class Pred> void dropIf(Pred pred);
    void compact();

    std::vector<Member> _members;
    std::size_t _live = 0;
    double _elapsed = 0.0;
    int _advancing = 0;
    bool _dirty = false;
};

} // namespace engine
