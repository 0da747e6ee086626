#include "support/AllocationCount.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>

// The sanitizers bring a heap of their own; elsewhere glibc's heap is reached under its own
// names (__libc_malloc...), which the functions below wrap for every caller in the process.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__GLIBC__)
#define OSTREVANE_COUNT_HEAP 0
#else
#define OSTREVANE_COUNT_HEAP 1
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}
#endif

namespace {

// Plain thread-locals of the program itself: reading them needs no allocation, so the heap's
// own wrappers may use them.
thread_local std::size_t t_allocations = 0;
thread_local std::size_t t_heapCalls = 0;
thread_local int t_uncounted = 0;
thread_local bool t_trace = false;
thread_local bool t_inTrace = false;
thread_local bool t_inNew = false; // an operator new's own malloc: its stack is written once

void writeStack(const char* what, std::size_t count) noexcept {
    t_inTrace = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    char line[48];
    const int len = std::snprintf(line, sizeof line, "%s %zu:", what, count);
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
        writeStack("allocation", t_allocations);
    t_inNew = true;
    void* p = std::malloc(size ? size : 1);
    t_inNew = false;
    if (p)
        return p;
    throw std::bad_alloc();
}

#if OSTREVANE_COUNT_HEAP
/// One call of the C heap; allocating calls trace their stack while tracing is on.
inline void heapCall(bool allocating) noexcept {
    if (t_uncounted > 0 || t_inTrace)
        return;
    ++t_heapCalls;
    if (t_trace && !t_inNew)
        writeStack(allocating ? "heap call" : "heap free", t_heapCalls);
}
#endif

} // namespace

namespace support {

std::size_t allocationCount() noexcept {
    return t_allocations;
}

std::size_t heapCallCount() noexcept {
    return t_heapCalls;
}

bool heapCallsCounted() noexcept {
    return OSTREVANE_COUNT_HEAP != 0;
}

UncountedHeapCalls::UncountedHeapCalls() noexcept {
    ++t_uncounted;
}

UncountedHeapCalls::~UncountedHeapCalls() {
    --t_uncounted;
}

void traceAllocations(bool on) noexcept {
    static bool mapsWritten = false;
    if (on && !mapsWritten) {
        // Where each library lies, once, so the stacks' library frames can be named too.
        mapsWritten = true;
        if (const int fd = open("/proc/self/maps", O_RDONLY); fd >= 0) {
            char buffer[4096];
            for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
                (void)!write(2, buffer, static_cast<std::size_t>(n));
            close(fd);
        }
    }
    static bool warmed = false;
    if (on && !warmed) { // backtrace loads its unwinder on first use: not inside an allocation
        warmed = true;
        void* warm[2];
        backtrace(warm, 2);
    }
    t_trace = on;
}

} // namespace support

#if OSTREVANE_COUNT_HEAP
extern "C" {
void* malloc(std::size_t size) {
    heapCall(true);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    heapCall(true);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    heapCall(true);
    return __libc_realloc(p, size);
}
void free(void* p) {
    if (p)
        heapCall(false);
    __libc_free(p);
}
void* memalign(std::size_t alignment, std::size_t size) {
    heapCall(true);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    heapCall(true);
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    heapCall(true);
    void* p = __libc_memalign(alignment, size);
    if (!p && size)
        return ENOMEM;
    *out = p;
    return 0;
}
}
#endif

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
