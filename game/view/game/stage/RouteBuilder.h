#pragma once

#include "game/view/game/stage/RouteStep.h"

/// Short forms for writing route tables as data:
///   route::step("right-up", route::secs(0.05f), route::dx(20), route::dy(-20)).noCancel()
namespace route {

inline RouteAmount amount(float min, float max, RouteAmount::Unit unit) {
    RouteAmount a;
    a.min = min;
    a.max = max;
    a.unit = unit;
    return a;
}
/// Moves by design units (fixed, or drawn from [min, max]).
inline RouteAxis dx(float units) {
    return {RouteAxis::Kind::Offset, amount(units, units, RouteAmount::Unit::Units)};
}
inline RouteAxis dy(float units) {
    return dx(units);
}
inline RouteAxis offset(RouteAmount a) {
    return {RouteAxis::Kind::Offset, a};
}
inline RouteAxis absolute(RouteAmount a) {
    return {RouteAxis::Kind::Absolute, a};
}
inline RouteAxis shipY() {
    return {RouteAxis::Kind::ShipY, {}};
}
inline RouteAxis none() {
    return {};
}
inline RouteAmount units(float min, float max) {
    return amount(min, max, RouteAmount::Unit::Units);
}
inline RouteAmount units(float v) {
    return units(v, v);
}
inline RouteAmount kindWidths(float k) {
    return amount(k, k, RouteAmount::Unit::KindWidth);
}
inline RouteAmount heights(float min, float max) {
    return amount(min, max, RouteAmount::Unit::ObjectHeight);
}
inline RouteAmount widths(float min, float max) {
    return amount(min, max, RouteAmount::Unit::ObjectWidth);
}
inline RouteAmount screenWidths(float share) {
    return amount(share, share, RouteAmount::Unit::ScreenWidth);
}
inline RouteAmount screenHeights(float share) {
    return amount(share, share, RouteAmount::Unit::ScreenHeight);
}
/// The amount drawn as a whole number from min..max.
inline RouteAmount whole(RouteAmount a) {
    a.whole = true;
    return a;
}
/// The amount's sign drawn with chance 0.5 each way.
inline RouteAmount eitherSign(RouteAmount a) {
    a.randomSign = true;
    return a;
}

inline RouteTime secs(float s) {
    return {RouteTime::Kind::Constant, s, s, false, 1.f};
}
inline RouteTime secs(float a, float b) {
    return {RouteTime::Kind::Range, a, b, false, 1.f};
}
/// round(length / objectHeight) x 0.1 x factor (by objectWidth when `byWidth`).
inline RouteTime fromDistance(float factor = 1.f, bool byWidth = false) {
    return {RouteTime::Kind::FromDistance, 0.f, 0.f, byWidth, factor};
}
inline RouteTime noTween() {
    return {};
}

/// Chainable step built from a look, a time and a move.
struct StepBuilder {
    RouteStep s;
    StepBuilder& noCancel() {
        s.cancel = false;
        return *this;
    }
    StepBuilder& ease(engine::Transition t) {
        s.transition = t;
        return *this;
    }
    /// The step's tween runs `cycles` times, every second one backwards when `reverse`.
    StepBuilder& repeat(int cycles, bool reverse = true) {
        s.repeats = cycles;
        s.reverse = reverse;
        return *this;
    }
    StepBuilder& fire(float chance, RouteFire::Delay delay = RouteFire::Delay::Now, float a = 0.f,
                      float b = 0.f) {
        s.fire = {chance, delay, a, b};
        return *this;
    }
    StepBuilder& alternative(std::string look, RouteAxis x, RouteAxis y) {
        s.hasAlternative = true;
        s.altLook = std::move(look);
        s.altX = x;
        s.altY = y;
        return *this;
    }
    StepBuilder& next(int step) {
        s.next = {RouteNext::Kind::Step, step};
        return *this;
    }
    StepBuilder& thenReturn() {
        s.next = {RouteNext::Kind::ReturnToSquadron, 0};
        return *this;
    }
    StepBuilder& thenPark() {
        s.next = {RouteNext::Kind::Park, 0};
        return *this;
    }
    StepBuilder& thenEnd() {
        s.next = {RouteNext::Kind::End, 0};
        return *this;
    }
    operator RouteStep() const { return s; } // NOLINT: tables list builders directly
};

inline StepBuilder step(std::string look, RouteTime time, RouteAxis x = {}, RouteAxis y = {}) {
    StepBuilder b;
    b.s.look = std::move(look);
    b.s.time = time;
    b.s.x = x;
    b.s.y = y;
    return b;
}
/// A squadron-chain step that runs the level's patrol leg `leg` and goes on after `delay` s.
inline StepBuilder leg(std::string leg, float delay, std::string look = {}) {
    StepBuilder b;
    b.s.cancel = false;
    b.s.look = std::move(look);
    b.s.leg = std::move(leg);
    b.s.legDelay = delay;
    return b;
}

} // namespace route
