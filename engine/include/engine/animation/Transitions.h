#pragma once

#include <string_view>

namespace engine {

/// An easing curve: maps the time ratio 0..1 to the progress ratio; f(0) = 0 and f(1) = 1
/// exactly (back and elastic curves overshoot in between).
using Transition = float (*)(float ratio);

/// The transitions tweens use. In/out variants are built from one base curve each:
/// ease = cubic, back = overshoot 1.70158, elastic = 0.3 period, bounce = four hops.
namespace Transitions {

float linear(float ratio);
float easeIn(float ratio);
float easeOut(float ratio);
float easeInOut(float ratio);
float easeOutIn(float ratio);
float easeInBack(float ratio);
float easeOutBack(float ratio);
float easeInOutBack(float ratio);
float easeOutInBack(float ratio);
float easeInElastic(float ratio);
float easeOutElastic(float ratio);
float easeInOutElastic(float ratio);
float easeInBounce(float ratio);
float easeOutBounce(float ratio);
float easeInOutBounce(float ratio);

/// Looks a transition up by name ("linear", "easeOutBack", also "ease-out-back");
/// nullptr when there is none of that name.
Transition byName(std::string_view name);

} // namespace Transitions
} // namespace engine
