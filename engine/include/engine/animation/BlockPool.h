#pragma once

#include <cstddef>

namespace engine {

/// Fixed-size blocks for the small objects play makes per event (tweens, delayed calls, the
/// curve tweens' point lists): a free list per block size, rounded up to `kGranule` bytes, so a
/// block handed back is handed out again without going to the heap.
/// Each thread has its own lists (no locks): a block given back on another thread joins that
/// thread's lists, and a thread's free blocks go back to the heap when it ends. Blocks are
/// plain memory: a block is handed out again only once it has been given back.
/// Larger requests than `kLargestBlock` go straight to the heap.
class BlockPool {
public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargestBlock = 1024;
    /// Free blocks kept per size and thread; blocks given back beyond this go to the heap.
    static constexpr std::size_t kKeptPerSize = 2048;

    /// `bytes` of memory aligned for any fundamental type; throws std::bad_alloc.
    [[nodiscard]] static void* allocate(std::size_t bytes);
    /// Gives back a block from `allocate` with the same `bytes`.
    static void deallocate(void* block, std::size_t bytes) noexcept;

    /// The size of the block that serves `bytes` (`bytes` itself above `kLargestBlock`).
    static constexpr std::size_t blockSize(std::size_t bytes) {
        if (bytes > kLargestBlock)
            return bytes;
        return bytes == 0 ? kGranule : (bytes + kGranule - 1) / kGranule * kGranule;
    }
    /// Puts blocks of the size that serves `bytes` on this thread's free list until it holds
    /// `count` (at most `kKeptPerSize`): made when a level is built, so that the first crowded
    /// seconds of play find their blocks waiting. Nothing for sizes above `kLargestBlock`.
    static void reserve(std::size_t bytes, std::size_t count);
    /// This thread's free blocks of the size that serves `bytes`.
    static std::size_t freeBlocks(std::size_t bytes) noexcept;
    /// This thread's free blocks of every size.
    static std::size_t freeBlocks() noexcept;
    /// Gives this thread's free blocks back to the heap.
    static void releaseFreeBlocks() noexcept;
};

} // namespace engine
