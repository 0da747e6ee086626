// SQLite's memory comes from the block pool, so a save store's write in play stays off the heap.
#include "platform/KeyValueStore.h"

#include "engine/animation/BlockPool.h"

#include "support/AllocationCount.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstring>

using engine::BlockPool;

namespace {

TEST(SqliteMemory, SqliteBlocksGoBackToThePoolAndKeepTheirSizes) {
    ASSERT_EQ(sqlite3_initialize(), SQLITE_OK);
    // Emptied after SQLite has started, so blocks that start-up gave back are not counted and the
    // single free block below is the one freed here.
    BlockPool::releaseFreeBlocks();
    void* p = sqlite3_malloc(100);
    ASSERT_NE(p, nullptr);
    EXPECT_GE(sqlite3_msize(p), 100u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
    sqlite3_free(p);
    EXPECT_EQ(BlockPool::freeBlocks(), 1u) << "the block waits on the pool's list, not the heap";
    BlockPool::releaseFreeBlocks();
}

// Block sizes in bytes before and after the realloc; `to` may be the smaller one.
struct Growth {
    int from;
    int to;
};

class SqliteRealloc : public ::testing::TestWithParam<Growth> {};

TEST_P(SqliteRealloc, KeepsTheContentsAndReportsTheNewSize) {
    const Growth g = GetParam();
    auto* p = static_cast<unsigned char*>(sqlite3_malloc(g.from));
    ASSERT_NE(p, nullptr);
    // The pattern repeats only every 256 bytes, so bytes moved to a wrong place show up as well as
    // lost ones.
    for (int i = 0; i < g.from; ++i)
        p[i] = static_cast<unsigned char>(i * 7);
    auto* q = static_cast<unsigned char*>(sqlite3_realloc(p, g.to));
    ASSERT_NE(q, nullptr);
    EXPECT_GE(sqlite3_msize(q), static_cast<sqlite3_uint64>(g.to));
    // Only the bytes that fit both sizes must survive: 20 when growing from 20 to 300, 40 when
    // shrinking from 3000 to 40.
    for (int i = 0; i < std::min(g.from, g.to); ++i)
        ASSERT_EQ(q[i], static_cast<unsigned char>(i * 7)) << "byte " << i;
    std::memset(q, 0xAB, static_cast<std::size_t>(g.to)); // the whole new size is usable
    sqlite3_free(q);
}

// Within one pooled size, across sizes, across the pool's largest block, and shrinking.
INSTANTIATE_TEST_SUITE_P(Cases, SqliteRealloc,
                         ::testing::Values(Growth{20, 28}, Growth{20, 300}, Growth{900, 1500},
                                           Growth{1500, 3000}, Growth{3000, 40}, Growth{64, 8}));

TEST(SqliteMemory, RewritingAStoredCountAllocatesNothingOnceWarm) {
    support::TempDir dir;
    platform::KeyValueStore store(dir.path(), "counts");
    ASSERT_TRUE(store.isPersistent());
    // These first writes may allocate while the store warms up. The fifty after them use the same
    // key and value type, and must not.
    for (std::int32_t i = 0; i < 4; ++i)
        ASSERT_TRUE(store.set("coins", i));
    const std::size_t before = support::allocationCount();
    for (std::int32_t i = 0; i < 50; ++i)
        ASSERT_TRUE(store.set("coins", 100 + i));
    EXPECT_EQ(support::allocationCount() - before, 0u);
    // The last write stored 100 + 49, so the counted writes did take effect.
    EXPECT_EQ(store.getInt("coins"), 149);
}

} // namespace
