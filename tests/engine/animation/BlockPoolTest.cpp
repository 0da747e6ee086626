/*
 * Tests a pool that hands out memory blocks by size and keeps returned ones for reuse, in lists
 * that belong to each thread. The tests watch it through block addresses, the free-block counts
 * and a counter of heap allocations. Blocks go back with the size they were asked for, or another
 * of the same block size. Free blocks can outlast a test on the main thread, so the tests compare
 * counts before and after a step or empty the lists first.
 */
#include "engine/animation/BlockPool.h"
#include "engine/animation/PoolAllocator.h"

#include "support/AllocationCount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

using engine::BlockPool;

namespace {

// A request and the block size it must be rounded up to.
struct SizeCase {
    std::size_t bytes;
    std::size_t block;
};

class BlockPoolSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BlockPoolSizes, ABlockGivenBackIsHandedOutAgainForItsSizeAlone) {
    const SizeCase c = GetParam();
    EXPECT_EQ(BlockPool::blockSize(c.bytes), c.block);
    void* first = BlockPool::allocate(c.bytes);
    // Counted after the allocation, which may itself have taken a block from the list, so giving
    // it back must add exactly one.
    const std::size_t before = BlockPool::freeBlocks(c.bytes);
    BlockPool::deallocate(first, c.bytes);
    EXPECT_EQ(BlockPool::freeBlocks(c.bytes), before + 1);

    // Another size never takes it (the next size up lies one granule higher).
    const std::size_t other = c.block + 1;
    void* elsewhere = BlockPool::allocate(other);
    EXPECT_NE(elsewhere, first);
    EXPECT_EQ(BlockPool::freeBlocks(c.bytes), before + 1);

    // Any request of the same block size does, without going to the heap.
    const std::size_t heapBefore = support::allocationCount();
    // Asks for the full block size instead of the first size: 100 and 112 bytes share the 112-byte
    // list. Getting the same address back also shows that the block returned last is handed out
    // first, even if the list held others.
    void* again = BlockPool::allocate(c.block);
    EXPECT_EQ(support::allocationCount(), heapBefore);
    EXPECT_EQ(again, first);
    EXPECT_EQ(BlockPool::freeBlocks(c.bytes), before);
    BlockPool::deallocate(again, c.block);
    BlockPool::deallocate(elsewhere, other);
}

// Sizes lie on and around the steps of 16: 16 stays at 16 while 17 moves up to 32. A request of 0
// bytes still gets a block of 16.
const SizeCase kSizes[] = {
    {0, 16}, {1, 16}, {16, 16}, {17, 32}, {100, 112}, {500, 512}, {1023, 1024}, {1024, 1024},
};

INSTANTIATE_TEST_SUITE_P(Cases, BlockPoolSizes, ::testing::ValuesIn(kSizes));

TEST(BlockPool, BlocksAreAlignedForAnyFundamentalTypeAndDoNotOverlap) {
    std::vector<void*> blocks;
    // Repeated sizes put several blocks of one size in use at once, where an overlap between
    // neighbours would show.
    for (std::size_t bytes : {8u, 24u, 24u, 24u, 200u, 200u})
        blocks.push_back(BlockPool::allocate(bytes));
    for (void* b : blocks)
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % alignof(std::max_align_t), 0u);
    // Filled in turn: a block sharing memory with another would spoil the other's bytes.
    for (std::size_t i = 0; i < blocks.size(); ++i)
        std::memset(blocks[i], static_cast<int>(i + 1), 8);
    for (std::size_t i = 0; i < blocks.size(); ++i)
        EXPECT_EQ(static_cast<unsigned char*>(blocks[i])[0], i + 1) << "block " << i;
    // Must match the order of the allocations above, since each block is returned with its size.
    const std::size_t sizes[] = {8, 24, 24, 24, 200, 200};
    for (std::size_t i = 0; i < blocks.size(); ++i)
        BlockPool::deallocate(blocks[i], sizes[i]);
}

TEST(BlockPool, LargeRequestsAndBlocksBeyondTheKeptNumberGoToTheHeap) {
    const std::size_t large = BlockPool::kLargestBlock + 1;
    BlockPool::deallocate(BlockPool::allocate(large), large);
    EXPECT_EQ(BlockPool::freeBlocks(large), 0u);

    BlockPool::releaseFreeBlocks();
    std::vector<void*> blocks;
    // Starting from empty lists, five blocks more than the limit are in use at once, so the last
    // five given back find the list full.
    for (std::size_t i = 0; i < BlockPool::kKeptPerSize + 5; ++i)
        blocks.push_back(BlockPool::allocate(48));
    for (void* b : blocks)
        BlockPool::deallocate(b, 48);
    EXPECT_EQ(BlockPool::freeBlocks(48), BlockPool::kKeptPerSize);

    BlockPool::releaseFreeBlocks();
    EXPECT_EQ(BlockPool::freeBlocks(), 0u);
}

TEST(BlockPool, SteadyUseAllocatesNothingOnceWarm) {
    // The sizes run from 16 to 128 in steps of 16, five blocks of each. Both loops use the same
    // expression, so each block goes back with its own size.
    auto cycle = [] {
        std::vector<void*, engine::PoolAllocator<void*>> held; // room from the pool too
        held.reserve(40);
        for (std::size_t i = 0; i < 40; ++i)
            held.push_back(BlockPool::allocate(16 * (i % 8 + 1)));
        for (std::size_t i = 0; i < 40; ++i)
            BlockPool::deallocate(held[i], 16 * (i % 8 + 1));
    };
    // The first round may go to the heap to stock the lists; only the rounds after it are counted.
    cycle();
    const std::size_t before = support::allocationCount();
    for (int i = 0; i < 100; ++i)
        cycle();
    EXPECT_EQ(support::allocationCount() - before, 0u);
}

TEST(BlockPool, EachThreadKeepsItsOwnFreeBlocks) {
    // A block made here and given back on another thread joins that thread's lists; the
    // other thread's own blocks never show up here.
    void* mine = BlockPool::allocate(80);
    // Taken once the block has left this thread's list, so an equal count at the end shows that it
    // did not come back here.
    const std::size_t hereBefore = BlockPool::freeBlocks(80);
    std::size_t thereBefore = 0, thereAfterGivingBack = 0, thereAfterOwnCycle = 0;
    std::size_t threadHeapUse = 0;
    void* reused = nullptr;
    std::thread worker([&] {
        thereBefore = BlockPool::freeBlocks(80);
        BlockPool::deallocate(mine, 80);
        thereAfterGivingBack = BlockPool::freeBlocks(80);
        const std::size_t heap = support::allocationCount();
        // The list holds only the block just given back, so this must return it without using the
        // heap.
        reused = BlockPool::allocate(80);
        threadHeapUse = support::allocationCount() - heap;
        BlockPool::deallocate(reused, 80);
        for (int i = 0; i < 1000; ++i) {
            // The vector holds three copies of i, and its pooled memory is released at the end of
            // each pass, so the list must not grow over the thousand rounds.
            auto p = engine::makePooled<std::vector<int>>(3, i);
            EXPECT_EQ((*p)[2], i);
        }
        thereAfterOwnCycle = BlockPool::freeBlocks(80);
    }); // the worker's free blocks go back to the heap as it ends
    worker.join();
    // The results are read only after join(), so they need no lock.
    EXPECT_EQ(thereBefore, 0u);
    EXPECT_EQ(thereAfterGivingBack, 1u);
    EXPECT_EQ(reused, mine);
    EXPECT_EQ(threadHeapUse, 0u);
    EXPECT_EQ(thereAfterOwnCycle, 1u);
    EXPECT_EQ(BlockPool::freeBlocks(80), hereBefore);
}

TEST(BlockPool, ThreadsAllocatingAtOnceEachGetTheirOwnBlocks) {
    constexpr int kThreads = 4;
    std::vector<std::thread> threads;
    // Each thread writes only its own element, so the counters need no lock.
    std::vector<int> faults(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it while the thread runs.
        threads.emplace_back([t, &faults] {
            for (int i = 0; i < 2000; ++i) {
                auto* a = static_cast<int*>(BlockPool::allocate(64));
                auto* b = static_cast<int*>(BlockPool::allocate(64));
                *a = t * 100000 + i;
                *b = -(t * 100000 + i);
                // The numbers tell threads and rounds apart: thread 2 in round 5 writes 200005 and
                // -200005. A block handed out twice at once could show up as a changed value.
                if (*a != t * 100000 + i || *b != -(t * 100000 + i))
                    ++faults[static_cast<std::size_t>(t)];
                BlockPool::deallocate(a, 64);
                BlockPool::deallocate(b, 64);
            }
        });
    }
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(faults[static_cast<std::size_t>(t)], 0) << "thread " << t;
}

TEST(BlockPool, ReserveFillsTheListOfOneBlockSizeUpToTheKeptNumber) {
    BlockPool::releaseFreeBlocks();
    BlockPool::reserve(40, 5);
    EXPECT_EQ(BlockPool::freeBlocks(48), 5u) << "40 bytes are served by the 48-byte blocks";
    EXPECT_EQ(BlockPool::freeBlocks(), 5u) << "no other size is touched";
    // 33 bytes also round up to 48. The count is a target for the list and not an addition, so it
    // stays at 5 instead of growing to 8.
    BlockPool::reserve(33, 3);
    EXPECT_EQ(BlockPool::freeBlocks(48), 5u) << "a list holding enough is left as it is";
    BlockPool::reserve(BlockPool::kLargestBlock + 1, 4);
    EXPECT_EQ(BlockPool::freeBlocks(), 5u) << "the heap's sizes are not kept";
    BlockPool::reserve(16, BlockPool::kKeptPerSize + 10);
    EXPECT_EQ(BlockPool::freeBlocks(16), BlockPool::kKeptPerSize);

    std::vector<void*> held;
    // Makes room before the counter is read, so that growth of the vector is not mistaken for heap
    // use by the pool.
    held.reserve(5);
    const std::size_t before = support::allocationCount();
    for (int i = 0; i < 5; ++i)
        held.push_back(BlockPool::allocate(48));
    EXPECT_EQ(support::allocationCount() - before, 0u) << "the reserved blocks are handed out";
    for (void* block : held)
        BlockPool::deallocate(block, 48);
    BlockPool::releaseFreeBlocks();
}

} // namespace
