#include "engine/animation/BlockPool.h"

#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A free block is poisoned while it waits on its list: a use after it was given back is caught
// as it would be for heap memory.
#define OSTREVANE_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define OSTREVANE_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define OSTREVANE_POISON(p, n) static_cast<void>(0)
#define OSTREVANE_UNPOISON(p, n) static_cast<void>(0)
#endif

namespace engine {
namespace {

constexpr std::size_t kSizes = BlockPool::kLargestBlock / BlockPool::kGranule;

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible, so it stays usable while the thread (or the program) shuts down:
// objects let go after the lists were emptied find `closed` set and use the heap.
struct FreeLists {
    FreeBlock* head[kSizes];
    std::uint32_t count[kSizes];
    bool closed;
};
constinit thread_local FreeLists t_lists{};

void drain(FreeLists& lists) noexcept {
    for (std::size_t i = 0; i < kSizes; ++i) {
        while (FreeBlock* b = lists.head[i]) {
            OSTREVANE_UNPOISON(b, (i + 1) * BlockPool::kGranule);
            lists.head[i] = b->next;
            ::operator delete(static_cast<void*>(b));
        }
        lists.count[i] = 0;
    }
}

// Gives the thread's free blocks back to the heap when the thread ends (for the main thread:
// before the program's static objects are destroyed).
struct Reaper {
    bool armed = false;
    ~Reaper() {
        drain(t_lists);
        t_lists.closed = true;
    }
};
thread_local Reaper t_reaper;

std::size_t sizeIndex(std::size_t bytes) {
    return BlockPool::blockSize(bytes) / BlockPool::kGranule - 1;
}

} // namespace

void* BlockPool::allocate(std::size_t bytes) {
    if (bytes > kLargestBlock || t_lists.closed)
        return ::operator new(blockSize(bytes));
    const std::size_t i = sizeIndex(bytes);
    if (FreeBlock* b = t_lists.head[i]) {
        OSTREVANE_UNPOISON(b, blockSize(bytes));
        t_lists.head[i] = b->next;
        --t_lists.count[i];
        return b;
    }
    // The clean-up registers with the thread's first pooled block, while the thread still runs:
    // a block first given back as the program ends (a static object's tween) then finds the
    // lists closed and goes to the heap, instead of waiting on a list nobody drains.
    t_reaper.armed = true;
    return ::operator new(blockSize(bytes));
}

void BlockPool::deallocate(void* block, std::size_t bytes) noexcept {
    if (block == nullptr)
        return;
    if (bytes > kLargestBlock || t_lists.closed) {
        ::operator delete(block);
        return;
    }
    const std::size_t i = sizeIndex(bytes);
    if (t_lists.count[i] >= kKeptPerSize) {
        ::operator delete(block);
        return;
    }
    t_reaper.armed = true; // the first block kept on this thread registers the clean-up
    auto* b = ::new (block) FreeBlock{t_lists.head[i]};
    t_lists.head[i] = b;
    ++t_lists.count[i];
    OSTREVANE_POISON(b, blockSize(bytes));
}

void BlockPool::reserve(std::size_t bytes, std::size_t count) {
    if (bytes > kLargestBlock || t_lists.closed)
        return;
    const std::size_t i = sizeIndex(bytes);
    const std::size_t wanted = count < kKeptPerSize ? count : kKeptPerSize;
    while (t_lists.count[i] < wanted)
        deallocate(::operator new(blockSize(bytes)), bytes);
}

std::size_t BlockPool::freeBlocks(std::size_t bytes) noexcept {
    return bytes > kLargestBlock ? 0 : t_lists.count[sizeIndex(bytes)];
}

std::size_t BlockPool::freeBlocks() noexcept {
    std::size_t n = 0;
    for (std::uint32_t c : t_lists.count)
        n += c;
    return n;
}

void BlockPool::releaseFreeBlocks() noexcept {
    drain(t_lists);
}

} // namespace engine
