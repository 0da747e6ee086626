/*
 * Checks the easing functions against a table of known values and then for their general shape.
 * Each curve maps progress from 0 to 1 onto a factor that starts at exactly 0 and ends at exactly
 * 1, though some leave that range on the way. The curves are plain functions, so the name lookup
 * can be tested by comparing function pointers.
 */
#include "engine/animation/Transitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace T = engine::Transitions;

namespace {

// The name serves three purposes: the lookup key for byName, the label in failures and the suffix
// of the generated test's name.
struct TransitionCase {
    const char* name;
    engine::Transition fn;
    float at25;
    float at50;
};

void PrintTo(const TransitionCase& c, std::ostream* os) {
    *os << c.name;
}

class TransitionCurves : public ::testing::TestWithParam<TransitionCase> {};

// Values of the documented curves (cubic ease, back overshoot 1.70158, elastic period 0.3).
const TransitionCase kCurves[] = {
    {"linear", T::linear, 0.25f, 0.5f},
    {"easeIn", T::easeIn, 0.015625f, 0.125f},
    {"easeOut", T::easeOut, 0.578125f, 0.875f},
    {"easeInOut", T::easeInOut, 0.0625f, 0.5f},
    {"easeOutIn", T::easeOutIn, 0.4375f, 0.5f},
    {"easeInBack", T::easeInBack, -0.0641365f, -0.0876975f},
    {"easeOutBack", T::easeOutBack, 0.8174038f, 1.0876975f},
    {"easeInOutBack", T::easeInOutBack, -0.0438488f, 0.5f},
    {"easeOutInBack", T::easeOutInBack, 0.5438488f, 0.5f},
    {"easeInElastic", T::easeInElastic, -0.0055243f, -0.015625f},
    {"easeOutElastic", T::easeOutElastic, 0.9116117f, 1.015625f},
    {"easeInOutElastic", T::easeInOutElastic, -0.0078125f, 0.5f},
    {"easeInBounce", T::easeInBounce, 0.0273438f, 0.234375f},
    {"easeOutBounce", T::easeOutBounce, 0.4726563f, 0.765625f},
    {"easeInOutBounce", T::easeInOutBounce, 0.1171875f, 0.5f},
};

TEST_P(TransitionCurves, EndsExactlyAndPassesItsMidpoints) {
    const TransitionCase& c = GetParam();
    // The ends are compared exactly, the inner points within 1e-5. The cubic easeIn gives 0.25
    // cubed = 0.015625, and easeOut mirrors it as 1 - 0.75 cubed = 0.578125.
    EXPECT_EQ(c.fn(0.f), 0.f) << c.name;
    EXPECT_EQ(c.fn(1.f), 1.f) << c.name;
    EXPECT_NEAR(c.fn(0.25f), c.at25, 1e-5) << c.name;
    EXPECT_NEAR(c.fn(0.5f), c.at50, 1e-5) << c.name;
    EXPECT_EQ(T::byName(c.name), c.fn) << c.name;
}

// Test name suffixes must be unique and made of letters, digits or underscores, so a new row's
// name has to keep to that. The prefix puts these tests in the suite "All/TransitionCurves", apart
// from the plain tests below.
INSTANTIATE_TEST_SUITE_P(All, TransitionCurves, ::testing::ValuesIn(kCurves),
                         [](const auto& info) { return std::string(info.param.name); });

// The overshoot constant 1.70158 gives a peak about 10 % past the end, near 1.10. A hundred steps
// come close enough to that peak for the narrow window.
TEST(TransitionCurves, OutBackOvershootsThenSettles) {
    float peak = 0.f;
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, T::easeOutBack(i / 100.f));
    EXPECT_GT(peak, 1.09f);
    EXPECT_LT(peak, 1.11f);
}

TEST(TransitionCurves, EaseCurvesAreMonotonic) {
    // The back curves are left out because they do turn round: easeInBack stands at -0.064 a
    // quarter of the way in.
    for (engine::Transition fn : {T::linear, T::easeIn, T::easeOut, T::easeInOut, T::easeOutIn}) {
        float last = 0.f;
        for (int i = 1; i <= 100; ++i) {
            float v = fn(i / 100.f);
            EXPECT_GE(v, last);
            last = v;
        }
    }
}

// Hyphens, underscores and capitals are accepted as other spellings of the same names. An unknown
// or empty name gives a null function pointer, so a caller has to test the result before calling
// it.
TEST(TransitionCurves, NamesInTheHyphenatedFormAndUnknownNames) {
    EXPECT_EQ(T::byName("ease-out-back"), T::easeOutBack);
    EXPECT_EQ(T::byName("ease-in-out"), T::easeInOut);
    EXPECT_EQ(T::byName("EASE_IN"), T::easeIn);
    EXPECT_EQ(T::byName("wobble"), nullptr);
    EXPECT_EQ(T::byName(""), nullptr);
}

} // namespace
