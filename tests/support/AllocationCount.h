#pragma once
// Counts C++ allocations (operator new, new[]) made by the calling thread, so a test or a
// benchmark can check that a play frame allocates nothing. The replacement operators are in
// AllocationCount.cpp; they serve every program that links test_support.

#include <cstddef>

namespace support {

/// Calls to operator new / new[] made by this thread since it started.
std::size_t allocationCount() noexcept;

/// While on, each allocation of this thread writes its call stack (return addresses) to stderr,
/// for `addr2line -f -C -e <program>`: where a frame's allocations come from.
void traceAllocations(bool on) noexcept;

} // namespace support
