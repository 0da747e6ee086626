#include "engine/animation/Juggler.h"

#include "engine/animation/DelayedCall.h"
#include "engine/animation/Tween.h"

#include <algorithm>

namespace engine {

Juggler::Juggler() = default;

Juggler::~Juggler() {
    for (Member& m : _members) {
        if (!m.removed)
            --m.object->_jugglerCount;
    }
}

void Juggler::add(std::shared_ptr<Animatable> member) {
    // A member that is in no juggler at all cannot be here: no need to look.
    if (!member || member.get() == this || (member->_jugglerCount > 0 && contains(member.get()))) {
        return;
    }
    Animatable* raw = member.get();
    ++raw->_jugglerCount;
    ++_live;
    // Added during an advance: it lies past the end the running advance walks to, so it first
    // advances in the next frame.
    _members.push_back(
        Member{std::move(member), dynamic_cast<Tween*>(raw), dynamic_cast<DelayedCall*>(raw), false});
}

void Juggler::drop(std::size_t index) {
    // Only marked here; compact() lets the entry go once no walk over the members is running.
    Member& m = _members[index];
    m.removed = true;
    --m.object->_jugglerCount;
    --_live;
    _dirty = true;
}

template <class Pred> void Juggler::dropIf(Pred pred) {
    ++_advancing; // a destructor run by compact() must not shift entries under this walk
    for (std::size_t i = 0; i < _members.size(); ++i) {
        if (!_members[i].removed && pred(_members[i]))
            drop(i);
    }
    --_advancing;
    if (_advancing == 0 && _dirty)
        compact();
}

void Juggler::remove(const Animatable* member) {
    if (member == nullptr || !contains(member))
        return;
    dropIf([&](const Member& m) { return m.object.get() == member; });
}

bool Juggler::contains(const Animatable* member) const {
    return std::any_of(_members.begin(), _members.end(),
                       [&](const Member& m) { return !m.removed && m.object.get() == member; });
}

void Juggler::removeTweens(const DisplayObject* target) {
    if (target == nullptr)
        return;
    dropIf([&](const Member& m) { return m.tween && m.tween->targets(target); });
}

bool Juggler::containsTweens(const DisplayObject* target) const {
    if (target == nullptr)
        return false;
    return std::any_of(_members.begin(), _members.end(),
                       [&](const Member& m) { return !m.removed && m.tween && m.tween->targets(target); });
}

std::shared_ptr<Tween> Juggler::tween(std::weak_ptr<DisplayObject> target, double time,
                                      Transition transition) {
    auto t = makeTween(std::move(target), time, transition);
    add(t);
    return t;
}

std::shared_ptr<DelayedCall> Juggler::delayCall(InlineFunction call, double delay,
                                                std::weak_ptr<const void> owner, std::string tag) {
    auto c = makeDelayedCall(std::move(call), delay, std::move(owner), std::move(tag));
    add(c);
    return c;
}

void Juggler::removeDelayedCalls(const void* owner, const std::string& tag) {
    dropIf([&](const Member& m) { return m.call && m.call->matches(owner, tag); });
}

bool Juggler::containsDelayedCalls(const void* owner, const std::string& tag) const {
    return std::any_of(_members.begin(), _members.end(),
                       [&](const Member& m) { return !m.removed && m.call && m.call->matches(owner, tag); });
}

void Juggler::purge() {
    dropIf([](const Member&) { return true; });
}

void Juggler::advanceTime(double seconds) {
    // Kept alive through the advance: a callback may drop the last outside reference to it.
    std::shared_ptr<Juggler> self = weak_from_this().lock();
    const bool attachedAtStart = isInJuggler();
    // Ends the advance also when a member throws, so the juggler never stays "advancing".
    struct AdvanceScope {
        Juggler& j;
        explicit AdvanceScope(Juggler& juggler) : j(juggler) { ++j._advancing; }
        ~AdvanceScope() {
            if (--j._advancing == 0 && j._dirty)
                j.compact();
        }
    } scope(*this);
    _elapsed += seconds;
    // Members added from here on lie past `count` and wait for the next frame.
    const std::size_t count = _members.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (attachedAtStart && !isInJuggler()) {
            break; // a callback detached this juggler: its time stands still from now on
        }
        if (_members[i].removed) {
            continue;
        }
        // The entry may move when a callback adds members (the vector grows), so the member
        // is held in a local while it runs.
        std::shared_ptr<Animatable> running = _members[i].object;
        running->advanceTime(seconds);
        if (!_members[i].removed && running->isComplete()) {
            drop(i);
        }
    }
}

void Juggler::compact() {
    // Destroying a dropped member may run code that adds to or removes from this juggler:
    // while the walk runs such changes only mark entries or append, and the walk repeats.
    ++_advancing;
    while (_dirty) {
        _dirty = false;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _members.size(); ++i) {
            if (_members[i].removed) {
                std::shared_ptr<Animatable> gone = std::move(_members[i].object);
                _members[i] = Member{nullptr, nullptr, nullptr, true};
                gone.reset();
            } else {
                if (kept != i) {
                    _members[kept] = std::move(_members[i]);
                    _members[i] = Member{nullptr, nullptr, nullptr, true};
                }
                ++kept;
            }
        }
        _members.erase(_members.begin() + static_cast<std::ptrdiff_t>(kept), _members.end());
    }
    --_advancing;
}

} // namespace engine
