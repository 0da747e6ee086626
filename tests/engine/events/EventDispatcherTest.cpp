// Event listeners: order, changes during dispatch, weak owners, bubbling and stopping.
#include "engine/events/EventDispatcher.h"
#include "engine/display/DisplayObjectContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace engine;

TEST(EventDispatcher, ChangesDuringDispatchFollowTheRules) {
    EventDispatcher d;
    std::string log;
    // The first listener needs the id of one that is registered after it, so it captures this
    // variable by reference and reads it only when called.
    ListenerId second = 0;
    d.addEventListener("e", [&](Event&) {
        log += "1";
        d.removeEventListener(second);                           // not called any more
        d.addEventListener("e", [&](Event&) { log += "late"; }); // waits for the next dispatch
    });
    second = d.addEventListener("e", [&](Event&) { log += "2"; });
    d.addEventListener("other", [&](Event&) { log += "x"; });
    d.dispatchEventWith("e");
    EXPECT_EQ(log, "1");
    log.clear();
    // The listener added during the first dispatch is called now. The first listener adds another
    // one in this round too, and that one has to wait again, so "late" appears once.
    d.dispatchEventWith("e");
    EXPECT_EQ(log, "1late");
}

TEST(EventDispatcher, ListenerRemovingItselfAndOnceListeners) {
    EventDispatcher d;
    int self = 0, once = 0;
    ListenerId id = 0;
    id = d.addEventListener("e", [&](Event&) {
        ++self;
        d.removeEventListener(id);
    });
    d.addEventListenerOnce("e", [&](Event&) {
        ++once;
        // The once-listener has to be unregistered before it is called. If it were removed only
        // afterwards, this nested dispatch would call it again without end.
        d.dispatchEventWith("e"); // re-entrant dispatch does not call the once-listener again
    });
    d.dispatchEventWith("e");
    d.dispatchEventWith("e");
    EXPECT_EQ(self, 1);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(d.hasEventListener("e"));
}

TEST(EventDispatcher, ListenerOfAGoneOwnerIsDropped) {
    EventDispatcher d;
    int calls = 0;
    auto owner = std::make_shared<int>(1);
    d.addEventListener(
        "e", [&](Event&) { ++calls; }, owner);
    d.dispatchEventWith("e");
    owner.reset();
    // Asked before any further dispatch, so the query has to notice the expired owner by itself
    // instead of relying on a later clean-up.
    EXPECT_FALSE(d.hasEventListener("e"));
    d.dispatchEventWith("e");
    EXPECT_EQ(calls, 1);
}

TEST(EventDispatcher, BubblingStopsWhereAsked) {
    auto root = std::make_shared<Sprite>();
    auto mid = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Sprite>();
    mid->addChild(leaf);
    root->addChild(mid);
    std::string log;
    root->addEventListener("hit", [&](Event& e) {
        log += "root";
        EXPECT_EQ(e.target(), leaf.get());
        EXPECT_EQ(e.currentTarget(), root.get());
    });
    mid->addEventListener("hit", [&](Event& e) {
        log += "mid";
        // The same listener serves both runs: the first dispatch carries no data and goes on to
        // root, the second carries 1 and stops at mid.
        if (e.data().has_value()) {
            e.stopPropagation();
        }
    });
    mid->addEventListener("hit", [&](Event&) { log += "mid2"; });
    leaf->dispatchEventWith("hit", true);
    EXPECT_EQ(log, "midmid2root");
    log.clear();
    leaf->dispatchEventWith("hit", true, 1);
    EXPECT_EQ(log, "midmid2") << "stopPropagation lets the current object's listeners finish";
    log.clear();
    leaf->dispatchEventWith("hit", false);
    EXPECT_EQ(log, "") << "a non-bubbling event stays on its target";
}

TEST(EventDispatcher, ListenerDisposingItsAncestorsDuringBubbling) {
    auto root = std::make_shared<Sprite>();
    auto mid = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Sprite>();
    mid->addChild(leaf);
    root->addChild(mid);
    int rootCalls = 0;
    root->addEventListener("hit", [&](Event&) { ++rootCalls; });
    leaf->addEventListener("hit", [&](Event&) {
        // Together with the two resets this drops the test's and the tree's hold on mid and leaf
        // while leaf's own listener is running. The dispatch has to keep the chain alive until it
        // returns.
        root->dispose(); // drops every listener up the chain and lets go of the children
        mid.reset();
        leaf.reset();
    });
    std::weak_ptr<Sprite> watch = mid;
    leaf->dispatchEventWith("hit", true);
    // The test still holds root, so the count stays 0 because its listeners were dropped and not
    // because the object is gone.
    EXPECT_EQ(rootCalls, 0);
    EXPECT_TRUE(watch.expired()) << "released once the dispatch is over";
}
