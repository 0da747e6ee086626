#pragma once

#include "engine/animation/Animatable.h"

#include <functional>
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
/// - purge or removal from inside a member's own callback is safe;
/// - purge drops everything without firing completions.
/// Members are held strongly while they belong here; while a member runs the juggler also holds
/// it, so a callback that drops the last other reference is safe until it returns.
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

    /// Calls `call` after `delay` seconds. `owner` is held weakly: once it is gone the call is
    /// dropped. `tag` names the call for `removeDelayedCalls`.
    std::shared_ptr<DelayedCall> delayCall(std::function<void()> call, double delay,
                                           std::weak_ptr<const void> owner = {}, std::string tag = {});
    /// Cancels the pending calls of `owner` with `tag` (every tag when `tag` is empty).
    void removeDelayedCalls(const void* owner, const std::string& tag = {});

    /// Drops every member without firing anything.
    void purge();
    void advanceTime(double seconds) override;
    double elapsedTime() const { return _elapsed; }
    std::size_t size() const;

private:
    struct Member {
        std::shared_ptr<Animatable> object;
        bool removed;
    };
    std::vector<Member> _members;
    double _elapsed = 0.0;
    int _advancing = 0;
    bool _purgedWhileAdvancing = false;
};

} // namespace engine
