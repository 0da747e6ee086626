#pragma once
// Counts the heap calls made by the calling thread, so a test or a benchmark can check that a
// play frame asks the heap for nothing: C++ allocations (operator new, new[]) alone, and every
// call of the C heap (malloc, calloc, realloc, the aligned allocations and free) whoever makes
// it: the game, SDL, SQLite, the C++ library. The replacement functions are in
// AllocationCount.cpp; they serve every program that links test_support.

#include <cstddef>

namespace support {

/// Calls to operator new / new[] made by this thread since it started.
std::size_t allocationCount() noexcept;

/// Calls of the C heap made by this thread since it started (an operator new is one of them),
/// outside `UncountedHeapCalls` scopes. Always 0 where the heap is not ours to count (a
/// sanitizer's build): see heapCallsCounted().
std::size_t heapCallCount() noexcept;
/// False where the C heap's calls are not counted (the sanitizers replace the heap themselves).
bool heapCallsCounted() noexcept;

/// While alive, this thread's heap calls are not counted: what a benchmark leaves out of a
/// frame by design (the window system's own work inside a present).
class UncountedHeapCalls {
public:
    UncountedHeapCalls() noexcept;
    ~UncountedHeapCalls();
    UncountedHeapCalls(const UncountedHeapCalls&) = delete;
    UncountedHeapCalls& operator=(const UncountedHeapCalls&) = delete;
};

/// While on, each counted call of this thread (operator new, and the C heap's calls) writes its
/// call stack (return addresses) to stderr, for `addr2line -f -C -e <program>`: where a frame's
/// allocations come from.
void traceAllocations(bool on) noexcept;

} // namespace support
