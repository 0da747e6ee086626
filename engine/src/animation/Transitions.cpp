/*
 * Easing curves that map a tween's time ratio from 0 to 1 onto a progress value, plus a lookup
 * from text to curve. The in and out curves hold the formulas, and the combined forms are put
 * together from them by two helpers. Apart from the linear curve, they clamp input outside 0 to 1
 * to the nearer end. Back and elastic curves leave the 0 to 1 range on their way, so callers must
 * accept such values.
 */
#include "engine/animation/Transitions.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace engine::Transitions {
namespace {

// Sets how far the back curves swing past their ends: with this value easeInBack dips to about
// -0.1 near r = 0.42.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

// Endpoints are pinned so a finished tween lands exactly on its end value.
bool isEndpoint(float r) {
    return r <= 0.f || r >= 1.f;
}
float endpoint(float r) {
    return r <= 0.f ? 0.f : 1.f;
}

// Builds the in-out and out-in forms from an in curve and an out curve.
float inOut(Transition in, Transition out, float r) {
    // Each half runs a full curve at double speed and half height. For easeInOut, r = 0.25 gives
    // 0.5 * 0.5^3 = 0.0625, and r = 0.75 gives 0.5 * 0.875 + 0.5 = 0.9375.
    return r < 0.5f ? 0.5f * in(r * 2.f) : 0.5f * out(r * 2.f - 1.f) + 0.5f;
}
// The halves swap places, so the motion slows towards the middle instead of the ends: easeOutIn at
// r = 0.25 is already 0.5 * 0.875 = 0.4375.
float outIn(Transition in, Transition out, float r) {
    return r < 0.5f ? 0.5f * out(r * 2.f) : 0.5f * in(r * 2.f - 1.f) + 0.5f;
}

} // namespace

float linear(float r) {
    return r;
}

float easeIn(float r) {
    if (isEndpoint(r))
        return endpoint(r);
    return r * r * r;
}

float easeOut(float r) {
    if (isEndpoint(r))
        return endpoint(r);
    // inv runs from -1 to 0, so this is the cube of easeIn turned around and lifted to end at 1.
    float inv = r - 1.f;
    return inv * inv * inv + 1.f;
}

float easeInOut(float r) {
    return isEndpoint(r) ? endpoint(r) : inOut(easeIn, easeOut, r);
}
float easeOutIn(float r) {
    return isEndpoint(r) ? endpoint(r) : outIn(easeIn, easeOut, r);
}

float easeInBack(float r) {
    if (isEndpoint(r))
        return endpoint(r);
    return r * r * ((kBackOvershoot + 1.f) * r - kBackOvershoot);
}

float easeOutBack(float r) {
    if (isEndpoint(r))
        return endpoint(r);
    float inv = r - 1.f;
    return inv * inv * ((kBackOvershoot + 1.f) * inv + kBackOvershoot) + 1.f;
}

float easeInOutBack(float r) {
    return isEndpoint(r) ? endpoint(r) : inOut(easeInBack, easeOutBack, r);
}
float easeOutInBack(float r) {
    return isEndpoint(r) ? endpoint(r) : outIn(easeInBack, easeOutBack, r);
}

float easeInElastic(float r) {
    if (isEndpoint(r))
        return endpoint(r);
    constexpr float p = 0.3f;
    constexpr float s = p / 4.f;
    float inv = r - 1.f;
    return -std::pow(2.f, 10.f * inv) * std::sin((inv - s) * kTwoPi / p);
}

float easeOutElastic(float r) {
    if (isEndpoint(r))
        return endpoint(r);
    constexpr float p = 0.3f;
    // A quarter of the period p shifts the sine so that the curve starts at 0. At r = 1 the
    // formula alone would give about 1.0005, which is why the endpoint check matters here.
    constexpr float s = p / 4.f;
    return std::pow(2.f, -10.f * r) * std::sin((r - s) * kTwoPi / p) + 1.f;
}

float easeInOutElastic(float r) {
    return isEndpoint(r) ? endpoint(r) : inOut(easeInElastic, easeOutElastic, r);
}

float easeOutBounce(float r) {
    if (isEndpoint(r))
        return endpoint(r);
    // Four parabolas of the same steepness that meet at height 1. Each later piece is shifted to
    // its own low point, 0.75, then 0.9375, then 0.984375, so the bounces get smaller.
    constexpr float s = 7.5625f;
    constexpr float p = 2.75f;
    if (r < 1.f / p)
        return s * r * r;
    if (r < 2.f / p) {
        r -= 1.5f / p;
        return s * r * r + 0.75f;
    }
    if (r < 2.5f / p) {
        r -= 2.25f / p;
        return s * r * r + 0.9375f;
    }
    r -= 2.625f / p;
    return s * r * r + 0.984375f;
}

float easeInBounce(float r) {
    // The out curve mirrored in both time and value.
    return isEndpoint(r) ? endpoint(r) : 1.f - easeOutBounce(1.f - r);
}
float easeInOutBounce(float r) {
    return isEndpoint(r) ? endpoint(r) : inOut(easeInBounce, easeOutBounce, r);
}

Transition byName(std::string_view name) {
    // "ease-out-back" and "easeOutBack" both name the same curve.
    std::string key;
    for (char c : name) {
        if (c != '-' && c != '_' && c != ' ') {
            // std::tolower is undefined for negative values other than EOF, so a char that may be
            // signed goes through unsigned char first.
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    struct Entry {
        const char* key;
        Transition fn;
    };
    static constexpr Entry kTable[] = {
        {"linear", linear},
        {"easein", easeIn},
        {"easeout", easeOut},
        {"easeinout", easeInOut},
        {"easeoutin", easeOutIn},
        {"easeinback", easeInBack},
        {"easeoutback", easeOutBack},
        {"easeinoutback", easeInOutBack},
        {"easeoutinback", easeOutInBack},
        {"easeinelastic", easeInElastic},
        {"easeoutelastic", easeOutElastic},
        {"easeinoutelastic", easeInOutElastic},
        {"easeinbounce", easeInBounce},
        {"easeoutbounce", easeOutBounce},
        {"easeinoutbounce", easeInOutBounce},
    };
    for (const Entry& e : kTable) {
        if (key == e.key)
            return e.fn;
    }
    // An unknown name gives null, which Tween's reset() and setTransition() replace with linear.
    return nullptr;
}

} // namespace engine::Transitions
