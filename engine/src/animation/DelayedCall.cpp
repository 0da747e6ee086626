#include "engine/animation/DelayedCall.h"

#include "engine/animation/PoolAllocator.h"
#include "engine/animation/TimeEpsilon.h"

namespace engine {
namespace {

bool isEmptyWeak(const std::weak_ptr<const void>& w) {
    std::weak_ptr<const void> empty;
    return !w.owner_before(empty) && !empty.owner_before(w);
}

} // namespace

DelayedCall::DelayedCall(InlineFunction call, double delay, std::weak_ptr<const void> owner, std::string tag)
    : _call(std::move(call)), _delay(delay < 0.0 ? 0.0 : delay), _hasOwner(!isEmptyWeak(owner)),
      _ownerAddress(owner.lock().get()), _owner(std::move(owner)), _tag(std::move(tag)) {
    // An owner that is already gone when the call is made drops it at once.
    if (_hasOwner && _owner.expired()) {
        _done = true;
    }
}

static_assert(sizeof(DelayedCall) + 64 <= BlockPool::kLargestBlock, "a delayed call fits one pooled block");

std::shared_ptr<DelayedCall> makeDelayedCall(InlineFunction call, double delay,
                                             std::weak_ptr<const void> owner, std::string tag) {
    return makePooled<DelayedCall>(std::move(call), delay, std::move(owner), std::move(tag));
}

void reserveDelayedCalls(std::size_t count) {
    reservePooled<DelayedCall>(count, nullptr, 0.0);
}

bool DelayedCall::matches(const void* owner, const std::string& tag) const {
    if (owner == nullptr) {
        if (_hasOwner)
            return false;
    } else if (!_hasOwner || _ownerAddress != owner || _owner.expired()) {
        return false;
    }
    return tag.empty() || tag == _tag;
}

bool DelayedCall::ownerGone() const {
    return _hasOwner && _owner.expired();
}

void DelayedCall::advanceTime(double seconds) {
    if (_done) {
        return;
    }
    if (ownerGone()) {
        _done = true; // let go of the call (and what it captured) as soon as its owner is gone
        return;
    }
    const bool wasInJuggler = isInJuggler();
    _current += seconds;
    while (!_done && _current >= _delay - kTimeEpsilon) {
        // The owner is checked before each firing: a call must not outlive what it works on.
        std::shared_ptr<const void> owner;
        if (_hasOwner) {
            owner = _owner.lock();
            if (!owner) {
                _done = true;
                return;
            }
        }
        _current -= _delay;
        if (_current < 0.0)
            _current = 0.0;
        ++_fired;
        if (_repeatCount != 0 && _fired >= _repeatCount) {
            _done = true;
        }
        _call();
        if (wasInJuggler && !isInJuggler()) {
            return; // taken off its juggler by the call itself
        }
        if (_delay <= 0.0) {
            return; // a zero delay repeats once per advance, never in a tight loop
        }
    }
}

} // namespace engine
