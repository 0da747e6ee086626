#include "platform/Signal.h"
#include "platform/FrameQueue.h"

#include <gtest/gtest.h>

using platform::FrameQueue;
using platform::Signal;

TEST(Signal, ListenersChangedDuringAnEmitFollowTheRules) {
    Signal<int> signal;
    std::vector<std::string> calls;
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
