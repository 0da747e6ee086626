/*
 * Checks that a move-only holder for void() callables keeps small captures in place, boxes large
 * ones and lets each go once. Ownership is read from the use count of a shared token inside the
 * capture, and storage from the difference between two readings of a global allocation counter.
 * The typed suite runs the same steps for a small and a large capture.
 */
#include "engine/animation/InlineFunction.h"

#include "support/AllocationCount.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

using engine::InlineFunction;

namespace {

/// A capture of `Bytes` bytes that counts its calls and shows when it is let go (through the
/// `alive` token's use count).
template <std::size_t Bytes> struct Capture {
    std::shared_ptr<int> calls;
    std::array<char, Bytes> padding{};
    void operator()() const { ++*calls; }
};

using Small = Capture<16>;  // two weak pointers and an index, as a route step's completion
using Large = Capture<200>; // more than the callable holds in place

template <class C> struct Sized : ::testing::Test {};
using Captures = ::testing::Types<Small, Large>;
TYPED_TEST_SUITE(Sized, Captures);

TYPED_TEST(Sized, CallsMovesAndLetsGoOfItsCaptureOnce) {
    auto calls = std::make_shared<int>(0);
    InlineFunction f = TypeParam{calls};
    // The expectation is computed from the real size, so it holds for both type parameters without
    // naming which one is boxed.
    EXPECT_EQ(f.isInline(), sizeof(TypeParam) <= InlineFunction::kInlineSize);
    // One reference is the local and the other is the stored capture; the temporary it was built
    // from has already gone.
    EXPECT_EQ(calls.use_count(), 2);
    f();
    EXPECT_EQ(*calls, 1);

    InlineFunction moved = std::move(f);
    EXPECT_FALSE(f) << "a moved-from function is empty";
    EXPECT_TRUE(moved);
    EXPECT_EQ(calls.use_count(), 2) << "moving neither copies nor drops the capture";
    moved();
    EXPECT_EQ(*calls, 2);

    InlineFunction assigned;
    assigned = std::move(moved);
    assigned();
    EXPECT_EQ(*calls, 3);
    assigned = nullptr;
    EXPECT_FALSE(assigned);
    EXPECT_EQ(calls.use_count(), 1) << "the capture is let go when cleared";

    {
        InlineFunction scoped = TypeParam{calls};
        EXPECT_EQ(calls.use_count(), 2);
    }
    EXPECT_EQ(calls.use_count(), 1) << "and when the function ends";
}

TEST(InlineFunction, SmallCapturesAllocateNothingLargeOnesAreBoxed) {
    auto calls = std::make_shared<int>(0);
    std::weak_ptr<int> weak = calls;
    std::shared_ptr<const std::string> table = std::make_shared<const std::string>("table");
    // Read after calls and table are made, so that their own allocations stay out of the
    // difference.
    const std::size_t before = support::allocationCount();
    {
        // A weak pointer, a shared pointer and an index: what a route step's completion holds.
        InlineFunction f = [weak, table, index = 3] {
            // The table term is multiplied by zero: it reads through the captured pointer after
            // the move, yet the total rises by index alone, from 0 to 3.
            if (auto c = weak.lock())
                *c += index + static_cast<int>(table->size()) * 0;
        };
        InlineFunction g = std::move(f);
        g();
        EXPECT_TRUE(g.isInline());
    }
    EXPECT_EQ(support::allocationCount() - before, 0u);
    EXPECT_EQ(*calls, 3);

    std::array<double, 20> big{};
    // The last element is the one read back, so a capture cut short would spoil the sum 3 + 4 = 7.
    big[19] = 4.0;
    const std::size_t beforeBig = support::allocationCount();
    InlineFunction boxed = [big, calls] { *calls += static_cast<int>(big[19]); };
    EXPECT_EQ(support::allocationCount() - beforeBig, 1u) << "one box for a large capture";
    EXPECT_FALSE(boxed.isInline());
    InlineFunction movedBox = std::move(boxed);
    EXPECT_EQ(support::allocationCount() - beforeBig, 1u) << "moving a boxed one moves the box";
    movedBox();
    EXPECT_EQ(*calls, 7);
}

TEST(InlineFunction, TakesStdFunctionsPointersAndMoveOnlyCallables) {
    int hits = 0;
    std::function<void()> fn = [&] { ++hits; };
    InlineFunction fromFunction = fn;
    fromFunction();
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(fn) << "an lvalue std::function is copied, not taken";

    EXPECT_FALSE(InlineFunction(std::function<void()>{})) << "an empty std::function gives an empty one";
    void (*none)() = nullptr;
    EXPECT_FALSE(InlineFunction(none));
    // Static, because a lambda that captures nothing can still reach it, and only such a lambda
    // converts to a plain function pointer with the unary plus below.
    static int plainCalls = 0;
    InlineFunction plain = +[] { ++plainCalls; };
    plain();
    EXPECT_EQ(plainCalls, 1);

    auto owned = std::make_unique<int>(5);
    // Capturing a unique_ptr makes the closure move-only, which std::function would refuse. It
    // adds 5 to the 1 already in hits.
    InlineFunction moveOnly = [p = std::move(owned), &hits] { hits += *p; };
    moveOnly();
    EXPECT_EQ(hits, 6);

    InlineFunction returning = [&] { return ++hits; }; // the result is dropped
    returning();
    EXPECT_EQ(hits, 7);

    InlineFunction empty;
    EXPECT_THROW(empty(), std::bad_function_call);
}

} // namespace
