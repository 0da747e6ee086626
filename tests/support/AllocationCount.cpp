#include "support/AllocationCount.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t t_allocations = 0;
thread_local bool t_trace = false;
thread_local bool t_inTrace = false;

void writeStack() noexcept {
    t_inTrace = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    char line[32];
    const int len = std::snprintf(line, sizeof line, "allocation %zu:", t_allocations);
    (void)!write(2, line, static_cast<std::size_t>(len));
    for (int i = 1; i < n; ++i) {
        const int l = std::snprintf(line, sizeof line, " %p", frames[i]);
        (void)!write(2, line, static_cast<std::size_t>(l));
    }
    (void)!write(2, "\n", 1);
    t_inTrace = false;
}

[[gnu::noinline]] void* allocate(std::size_t size) {
    ++t_allocations;
    if (t_trace && !t_inTrace)
        writeStack();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

namespace support {

std::size_t allocationCount() noexcept {
    return t_allocations;
}

void traceAllocations(bool on) noexcept {
    if (on) { // backtrace loads its unwinder on first use: not inside an allocation
        void* warm[2];
        backtrace(warm, 2);
    }
    t_trace = on;
}

} // namespace support

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
