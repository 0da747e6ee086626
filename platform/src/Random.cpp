#include "platform/Random.h"

#include <limits>

namespace platform {

namespace {
constexpr std::uint64_t kRuntimeSalt = 0x9e3779b97f4a7c15ull;
} // namespace

bool Random::boolean(double chance) {
    return fraction() < chance;
}

double Random::fraction() {
    // The top 53 bits make a double in [0, 1) with every step equally likely.
    return static_cast<double>(_engine() >> 11) * 0x1.0p-53;
}

double Random::floatRange(double a, double b) {
    const double r = a + fraction() * (b - a);
    // Rounding can land on the excluded bound for extreme spans; the included one stands in.
    return r == b && a != b ? a : r;
}

int Random::intRange(int a, int b) {
    const std::int64_t lo = a < b ? a : b;
    const std::int64_t hi = a < b ? b : a;
    const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
    // Reject the last partial block so that every value is equally likely.
    const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t limit = max - (max % span + 1) % span;
    std::uint64_t x;
    do {
        x = _engine();
    } while (x > limit);
    return static_cast<int>(lo + static_cast<std::int64_t>(x % span));
}

Random& Random::game() {
    static Random s_game(entropySeed());
    return s_game;
}

Random& Random::runtime() {
    static Random s_runtime(entropySeed() ^ kRuntimeSalt);
    return s_runtime;
}

void Random::seedShared(std::uint64_t seed) {
    game().seed(seed);
    runtime().seed(seed ^ kRuntimeSalt);
}

std::uint64_t Random::entropySeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

} // namespace platform
