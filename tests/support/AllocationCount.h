#pragma once
// Counts C++ allocations (operator new, new[]) made by the calling thread, so a test or a
// benchmark can check that a play frame allocates nothing. The replacement operators are in
// AllocationCount.cpp; they serve every program that links test_support. Under AddressSanitizer
// the sanitizer's own operators stay in place (they check new/delete pairs) and nothing is
// counted: a test that needs the count skips when countsAllocations() is false.

#include <cstddef>

namespace support {

/// Calls to operator new / new[] made by this thread since it started (0 when not counting).
std::size_t allocationCount() noexcept;

/// False under AddressSanitizer, where the count stays at 0.
bool countsAllocations() noexcept;

/// While on, each allocation of this thread writes its call stack (return addresses) to stderr,
/// for `addr2line -f -C -e <program>`: where a frame's allocations come from.
void traceAllocations(bool on) noexcept;

} // namespace support
