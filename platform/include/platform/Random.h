#pragma once

#include <cstdint>
#include <random>

namespace platform {

/// A seedable source of the random draws the game makes. The same seed gives the same draws on
/// every run and every machine (std::mt19937_64 and our own mappings, no library distributions).
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : _engine(seed) {}

    void seed(std::uint64_t seed) { _engine.seed(seed); }

    /// True with the given chance (0: never, 1: always). Always takes exactly one draw.
    bool boolean(double chance);
    /// A real in [0, 1).
    double fraction();
    /// A real from `a` towards `b`, `b` itself excluded: [a, b) for a < b, (b, a] for a > b, a for a == b.
    double floatRange(double a, double b);
    /// An integer between `a` and `b`, both included, the bounds in either order; every value equally likely.
    int intRange(int a, int b);

    /// The game's generator: every game draw goes through it. Seeded by `--seed`.
    static Random& game();
    /// The runtime's uniform [0, 1) generator, kept apart from the game's (random id strings use it).
    static Random& runtime();
    /// Seeds both shared generators: the game's with `seed`, the runtime's with a value derived from it.
    static void seedShared(std::uint64_t seed);
    /// A seed from the system's entropy source, for runs without `--seed`.
    static std::uint64_t entropySeed();

private:
    std::mt19937_64 _engine;
};

} // namespace platform
