#pragma once
// The bench program's count of C++ allocations (operator new) on the calling thread, for
// allocs-per-frame counters: the replacement operators of test_support (support/AllocationCount.h).

#include "support/AllocationCount.h"

#include <cstddef>

namespace bench {

inline std::size_t allocationCount() noexcept {
    return support::allocationCount();
}

} // namespace bench
