/*
 * Sizes display nodes in proportion, measures distances, draws random text and adds integers
 * without overflow; nothing is kept between calls except the state of the runtime's generator,
 * which each drawn character advances.
 */
#include "game/util/MathUtils.h"

#include "engine/display/DisplayObject.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {
constexpr char ALPHABET[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Leaves out the string's terminating zero, which must not be drawn.
constexpr int ALPHABET_SIZE = sizeof(ALPHABET) - 1; // 62
} // namespace

void MathUtils::scaleProportionalByWidth(engine::DisplayObject& node, double w) {
    const double width = node.width(), height = node.height();
    if (width <= 0.0 || height <= 0.0)
        return; // an empty node has no proportions to keep
    // Taken before either setter runs, so it reflects the untouched node: 200 by 100 gives 2, and
    // `w` = 50 then yields a height of 25.
    const double ratio = width / height;
    node.setWidth(static_cast<float>(w));
    node.setHeight(static_cast<float>(w / ratio));
}

void MathUtils::scaleProportionalByHeight(engine::DisplayObject& node, double h) {
    const double width = node.width(), height = node.height();
    if (width <= 0.0 || height <= 0.0)
        return;
    // Inverted against the width version: 200 by 100 gives 0.5, and `h` = 50 yields a width of
    // 100.
    const double ratio = height / width;
    node.setHeight(static_cast<float>(h));
    node.setWidth(static_cast<float>(h / ratio));
}

double MathUtils::DistanceTwoPoints(double x1, double x2, double y1, double y2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

std::string MathUtils::generateRandomString(unsigned int n) {
    std::string out(n, '\0');
    fillRandomString(out.data(), n);
    return out;
}

void MathUtils::fillRandomString(char* out, std::size_t n) {
    auto& random = platform::Random::runtime();
    for (std::size_t i = 0; i < n; ++i) {
        // A fraction of 0.5 gives index 31, the letter F.
        int index = static_cast<int>(std::floor(random.fraction() * ALPHABET_SIZE));
        if (index >= ALPHABET_SIZE) // a fraction is below 1, but guard the rounding all the same
            index = ALPHABET_SIZE - 1;
        out[i] = ALPHABET[index];
    }
}

int MathUtils::saturatingAdd(int a, int b) {
    // Summed in 64 bits, where two ints cannot overflow, then clamped.
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
