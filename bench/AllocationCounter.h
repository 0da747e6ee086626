#pragma once
// The bench program's count of C++ allocations (operator new), for allocs-per-frame counters.
// The replacement operators live in juggler.cpp; every bench file reads the same count.

#include <cstddef>

namespace bench {

/// Calls to operator new / new[] since the program started (one thread: a plain count).
std::size_t allocationCount() noexcept;

} // namespace bench
