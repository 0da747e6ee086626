/*
 * Checks the rules that listeners and queued tasks rely on when lists change while they are being
 * run. Signal calls its listeners during emit(), which may add, remove or emit again; FrameQueue
 * runs tasks in the tick their delay names, and a task posted during a tick waits for a later one.
 * Other tests use the allocation count to show that both work without the heap once their lists
 * have room.
 */
#include "platform/Signal.h"
#include "platform/FrameQueue.h"

#include "engine/animation/BlockPool.h"

#include "support/AllocationCount.h"

#include <gtest/gtest.h>

using platform::FrameQueue;
using platform::Signal;

TEST(Signal, ListenersChangedDuringAnEmitFollowTheRules) {
    Signal<int> signal;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference, and given its real
    // value by the second add() before the emit.
    Signal<int>::Id second = 0;
    signal.add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        signal.remove(second); // removed: not called in this emit
        signal.add([&](int w) { calls.push_back("late " + std::to_string(w)); }); // waits for the next emit
    });
    second = signal.add([&](int) { calls.push_back("second"); });
    signal.emit(1);
    EXPECT_EQ(calls, std::vector<std::string>{"first 1"});
    calls.clear();
    signal.clear();
    // The id is known only after add() returns, when the lambda already exists, so both share a
    // holder that is filled in afterwards.
    auto self = std::make_shared<Signal<int>::Id>(0);
    *self = signal.add([&, self](int) {
        calls.push_back("once");
        signal.remove(*self); // a listener may remove itself
    });
    signal.emit(2);
    signal.emit(3);
    EXPECT_EQ(calls, std::vector<std::string>{"once"});
}

TEST(Signal, OwnedListenerIsDroppedWithItsOwnerAndKeepsItAliveWhileRunning) {
    Signal<> signal;
    auto owner = std::make_shared<int>(7);
    std::weak_ptr<int> watch = owner;
    int calls = 0;
    // The signal does not keep the owner alive between emits: once the call returns, the owner is
    // gone, and the next emit calls nothing and leaves the list empty.
    signal.add(
        [&] {
            owner.reset(); // the last outside reference goes during the call
            EXPECT_FALSE(watch.expired()) << "the owner lives until the listener returns";
            ++calls;
        },
        owner);
    signal.emit();
    EXPECT_TRUE(watch.expired());
    signal.emit();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(signal.size(), 0u);
}

// A post without a delay runs in the next tick, just like 1 and 0. The first tick therefore runs
// three tasks, the second the one posted by "a", and the third the one with delay 3.
TEST(FrameQueue, TasksRunInTheirFrameAndNeverInsideTheirOwnTick) {
    FrameQueue q;
    std::vector<std::string> runs;
    q.post([&] {
        runs.push_back("a");
        q.post([&] { runs.push_back("posted during tick"); });
    });
    q.post([&] { runs.push_back("b"); }, 1);
    q.post([&] { runs.push_back("third frame"); }, 3);
    q.post([&] { runs.push_back("zero means next"); }, 0);
    q.tick();
    EXPECT_EQ(runs, (std::vector<std::string>{"a", "b", "zero means next"}));
    q.tick();
    EXPECT_EQ(runs.back(), "posted during tick");
    q.tick();
    EXPECT_EQ(runs.back(), "third frame");
    EXPECT_TRUE(q.empty());
}

TEST(Signal, AOnceListenerIsGoneBeforeItRunsAndEmitsPassTheirArgumentsAsTheyAre) {
    struct Payload {
        int value = 0;
    };
    Signal<const Payload&> signal;
    std::vector<const Payload*> seen;
    int onceCalls = 0;
    signal.add([&](const Payload& p) { seen.push_back(&p); });
    signal.addOnce([&](const Payload&) {
        ++onceCalls;
        EXPECT_EQ(signal.size(), 2u) << "gone before it runs";
    });
    signal.add([&](const Payload& p) {
        seen.push_back(&p);
        // Only the value 1 emits again, which stops the recursion. The order in `seen` is the
        // outer payload from both lasting listeners, then the inner one from both, four entries in
        // all.
        if (p.value == 1)
            signal.emit(Payload{2}); // an emit inside an emit reaches everyone there
    });
    const Payload first{1};
    signal.emit(first);
    EXPECT_EQ(onceCalls, 1);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], &first) << "no copy of the payload";
    EXPECT_EQ(seen[1], &first);
    EXPECT_EQ(seen[2], seen[3]) << "the inner emit's payload, also as it is";
    EXPECT_NE(seen[2], &first);
    signal.emit(first);
    EXPECT_EQ(onceCalls, 1);
}

TEST(Signal, EmitsAndFrameQueueTicksAllocateNothingOnceTheirListsHaveGrown) {
    Signal<const std::vector<int>&> signal;
    long long sum = 0;
    auto owner = std::make_shared<int>(0);
    for (int i = 0; i < 8; ++i)
        signal.add([&sum](const std::vector<int>& v) { sum += v.back(); }, i % 2 ? owner : nullptr);
    const std::vector<int> payload(100, 3);
    FrameQueue q;
    auto play = [&] {
        // Delays run from 1 to 3, so the four ticks below empty the queue before the next round.
        for (int i = 0; i < 12; ++i)
            q.post([&] { signal.emit(payload); }, 1 + i % 3);
        for (int i = 0; i < 4; ++i)
            q.tick();
    };
    // The first round may allocate while the lists grow; only the two after it are counted.
    play();
    const std::size_t before = support::allocationCount();
    play();
    play();
    EXPECT_EQ(support::allocationCount() - before, 0u);
    // Three rounds of 12 emits reach 8 listeners, and each adds the payload's last value, 3: 864.
    EXPECT_EQ(sum, 3 * 8 * 12 * 3);
}

TEST(Signal, ListenersAddedIntoReservedRoomAllocateNothingFromAColdPool) {
    // Empties the pool's free list, so a block that was not reserved beforehand would have to come
    // from the heap and show in the count.
    engine::BlockPool::releaseFreeBlocks();
    Signal<int> signal;
    int total = 0;
    signal.add([&total](int v) { total += v; });
    signal.reserve(3);
    const std::size_t before = support::allocationCount();
    // A listener that fits a std::function's own room, as the game's once-listeners do.
    for (int i = 0; i < 3; ++i)
        signal.addOnce([&total](int v) { total += 10 * v; });
    signal.emit(1);
    EXPECT_EQ(support::allocationCount() - before, 0u);
    // The lasting listener adds 1 and the three once-listeners add 10 each.
    EXPECT_EQ(total, 31);
    EXPECT_EQ(signal.size(), 1u) << "the once-listeners are gone, the lasting one stays";
}

TEST(FrameQueue, DueTasksRunInPostingOrderWhateverTheirDelays) {
    FrameQueue q;
    std::vector<std::string> runs;
    // Delays mixed so that the due and the waiting tasks interleave in the list at every tick.
    const int delays[] = {2, 1, 3, 1, 2, 3, 1, 2};
    for (int i = 0; i < 8; ++i)
        q.post([&runs, i] { runs.push_back(std::to_string(i)); }, delays[i]);
    std::vector<std::vector<std::string>> byFrame;
    for (int frame = 0; frame < 3; ++frame) {
        runs.clear();
        q.tick();
        byFrame.push_back(runs);
    }
    // Tasks 1, 3 and 6 have delay 1, tasks 0, 4 and 7 delay 2, and tasks 2 and 5 delay 3; within a
    // frame they keep the order of posting.
    EXPECT_EQ(byFrame, (std::vector<std::vector<std::string>>{{"1", "3", "6"}, {"0", "4", "7"}, {"2", "5"}}));
    EXPECT_TRUE(q.empty());
}
