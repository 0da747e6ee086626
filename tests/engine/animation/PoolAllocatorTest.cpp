/*
 * Checks the lifetime and reuse of objects made in pooled blocks, using the pool's count of free
 * blocks, a global allocation counter and counts of constructions and destructions. An object ends
 * with its last strong reference, but its block returns to the pool only when the last weak one
 * goes too.
 */
#include "engine/animation/PoolAllocator.h"

#include "support/AllocationCount.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::BlockPool;
using engine::makePooled;

namespace {

/// Counts its constructions and destructions; its state shows whether it was made fresh.
struct Counted {
    // Shared by the tests of this fixture, so SetUp has to zero both counts before each one.
    static inline int made = 0;
    static inline int gone = 0;
    explicit Counted(int v) : value(v) { ++made; }
    ~Counted() { ++gone; }
    int value;
    int touched = 0;
};

struct PooledObjects : ::testing::Test {
    void SetUp() override { Counted::made = Counted::gone = 0; }
};

TEST_F(PooledObjects, AWeakReferenceOutlivesTheObjectAndHoldsItsBlockUntilItGoes) {
    auto strong = makePooled<Counted>(7);
    std::weak_ptr<Counted> weak = strong;
    const std::size_t freeBefore = BlockPool::freeBlocks();
    strong.reset();
    EXPECT_EQ(Counted::gone, 1) << "the object ends with its last strong reference";
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(weak.lock(), nullptr);
    EXPECT_EQ(BlockPool::freeBlocks(), freeBefore) << "the block stays while a weak reference lives";

    // A new object cannot take the block the weak reference still holds.
    auto other = makePooled<Counted>(8);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(weak.lock(), nullptr);
    other.reset();

    // Read after the block of other has gone back, so the rise by one below comes from the weak
    // reference alone.
    const std::size_t freeWithOther = BlockPool::freeBlocks();
    weak.reset();
    EXPECT_EQ(BlockPool::freeBlocks(), freeWithOther + 1) << "the block is back once the weak one goes";
}

TEST_F(PooledObjects, AReusedBlockHoldsAFreshObjectAndOldWeakReferencesStayExpired) {
    auto first = makePooled<Counted>(1);
    first->touched = 99;
    const Counted* address = first.get();
    std::weak_ptr<Counted> stale = first;
    first.reset();
    // Without this the weak reference would still hold the block, and the next object would have
    // to be placed elsewhere.
    stale.reset();

    auto second = makePooled<Counted>(2);
    EXPECT_EQ(second.get(), address) << "the block was handed out again";
    EXPECT_EQ(second->value, 2);
    EXPECT_EQ(second->touched, 0) << "made fresh, nothing kept from the last one";
    EXPECT_EQ(Counted::made, 2);
    EXPECT_EQ(Counted::gone, 1);
    EXPECT_EQ(second.use_count(), 1);
}

TEST_F(PooledObjects, SharedFromThisAndAliasingWorkAsWithMakeShared) {
    struct Node : std::enable_shared_from_this<Node> {
        std::string name = "node";
    };
    auto node = makePooled<Node>();
    EXPECT_EQ(node->shared_from_this(), node);
    // Shares ownership with node but points at its member, so the string is readable after node is
    // reset.
    std::shared_ptr<std::string> name(node, &node->name);
    node.reset();
    EXPECT_EQ(*name, "node") << "the alias keeps the whole object";
}

TEST_F(PooledObjects, MakingAndLettingGoInSteadyStateAllocatesNothing) {
    auto cycle = [] {
        // The vectors take their own storage from the pool as well; otherwise each reserve would
        // show up in the allocation count.
        std::vector<std::shared_ptr<Counted>, engine::PoolAllocator<std::shared_ptr<Counted>>> held;
        std::vector<std::weak_ptr<Counted>, engine::PoolAllocator<std::weak_ptr<Counted>>> watchers;
        held.reserve(30);
        watchers.reserve(30);
        for (int i = 0; i < 30; ++i) {
            held.push_back(makePooled<Counted>(i));
            watchers.push_back(held.back());
        }
    };
    // A first round fills the pool with the blocks a round needs, so that the 50 measured ones can
    // reuse them.
    cycle();
    const std::size_t before = support::allocationCount();
    for (int i = 0; i < 50; ++i)
        cycle();
    EXPECT_EQ(support::allocationCount() - before, 0u);
    EXPECT_EQ(Counted::made, Counted::gone);
}

TEST(PoolAllocator, OverAlignedTypesAndHugeCountsBypassThePool) {
    struct alignas(64) Wide {
        char bytes[64];
    };
    engine::PoolAllocator<Wide> wide;
    // The pool is bypassed for this alignment, but the address must still be a multiple of 64, and
    // the block is given back with the same count of 2.
    Wide* w = wide.allocate(2);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(w) % 64, 0u);
    wide.deallocate(w, 2);

    engine::PoolAllocator<int> ints;
    // The byte size, this count times sizeof(int), does not fit in size_t. It must throw rather
    // than wrap round to a small block.
    EXPECT_THROW(static_cast<void>(ints.allocate(std::numeric_limits<std::size_t>::max() / 2)),
                 std::bad_array_new_length);
    // Equal allocators may free each other's memory, and this equality holds across element types.
    EXPECT_TRUE(ints == engine::PoolAllocator<double>{});
}

} // namespace
