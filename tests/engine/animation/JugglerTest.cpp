/*
 * Drives jugglers frame by frame and checks who runs, in what order, when members add, remove or
 * purge from inside an advance. The re-entrancy table builds a Scene of logging probes, runs some
 * frames and compares the joined log with an expected string. The tests after it use real tweens
 * and delayed calls to check cancelling, owners and targets that go away, nested jugglers and
 * exceptions.
 */
#include "engine/animation/Juggler.h"
#include "engine/animation/DelayedCall.h"
#include "engine/animation/Tween.h"
#include "engine/display/Quad.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using engine::Animatable;
using engine::Juggler;

namespace {

constexpr double kFrame = 1.0 / 60.0;

/// A member that logs its name when advanced and then runs its action (once, or every frame).
struct Probe : Animatable {
    std::string name;
    // Points into the log of the Scene that made the probe and is not owned; it has to be set
    // before the first advance, which writes through it unchecked.
    std::vector<std::string>* log = nullptr;
    std::function<void()> action;
    bool every = false;
    void advanceTime(double) override {
        log->push_back(name);
        if (action) {
            // The copy keeps the function alive while it runs, even though the member is cleared
            // just below or might be replaced by the action itself.
            auto run = action;
            if (!every)
                action = nullptr;
            run();
            // Reads name after the action, which may have removed this probe and dropped its last
            // outside reference. The juggler therefore has to hold a member until its advance
            // returns.
            log->push_back(name + "'"); // the member itself is still alive after its action
        }
    }
};

/// A root juggler, two nested jugglers and named probes; the log gets "|" after every frame.
struct Scene {
    std::shared_ptr<Juggler> root = std::make_shared<Juggler>();
    std::shared_ptr<Juggler> inner = std::make_shared<Juggler>();
    std::shared_ptr<Juggler> other = std::make_shared<Juggler>();
    std::map<std::string, std::shared_ptr<Probe>> probes;
    std::vector<std::string> log;

    // Creates the probe on first use and returns the same one afterwards, so cases can refer to
    // members by name. A name erased from the map would get a new probe.
    std::shared_ptr<Probe> probe(const std::string& name) {
        auto& p = probes[name];
        if (!p) {
            p = std::make_shared<Probe>();
            p->name = name;
            p->log = &log;
        }
        return p;
    }
    // Sets the action without adding the probe to a juggler; that takes a separate add. Unless
    // every is set, the action runs on the next advance and is then cleared.
    Probe& on(const std::string& name, std::function<void()> action, bool every = false) {
        auto p = probe(name);
        p->action = std::move(action);
        p->every = every;
        return *p;
    }
    void add(Juggler& j, std::initializer_list<const char*> names) {
        for (const char* n : names)
            j.add(probe(n));
    }
    void frame() {
        root->advanceTime(kFrame);
        // The bar is logged even when nothing ran, so an empty frame still shows: "a | |" means
        // that the second frame advanced nobody.
        log.push_back("|");
    }
    std::string joined() const {
        std::string s;
        for (const auto& e : log)
            s += (s.empty() ? "" : " ") + e;
        return s;
    }
};

// setup fills the scene before the first frame, and expected is the whole log after the given
// number of frames, with entries joined by single spaces.
struct ReentrancyCase {
    const char* rule;
    std::function<void(Scene&)> setup;
    int frames;
    const char* expected;
};

void PrintTo(const ReentrancyCase& c, std::ostream* os) {
    *os << c.rule;
}

class JugglerReentrancy : public ::testing::TestWithParam<ReentrancyCase> {};

TEST_P(JugglerReentrancy, FollowsTheRule) {
    const ReentrancyCase& c = GetParam();
    Scene s;
    // The actions capture s by reference, which works because the scene outlives the frames run
    // below.
    c.setup(s);
    for (int i = 0; i < c.frames; ++i)
        s.frame();
    EXPECT_EQ(s.joined(), c.expected) << c.rule;
}

// Probes with an action log "name name'" (the prime after the action ran).
const ReentrancyCase kCases[] = {
    {"members advance in the order they were added",
     [](Scene& s) {
         // The names are out of alphabetical order on purpose: the probes map sorts by name, so "c
         // a b" can come only from the order of adding.
         s.add(*s.root, {"c", "a", "b"});
     },
     2, "c a b | c a b |"},
    {"adding a present member changes nothing",
     [](Scene& s) {
         s.add(*s.root, {"a", "b", "a", "b"});
     },
     1, "a b |"},
    {"a member added during an advance first advances in the next frame",
     [](Scene& s) {
         s.add(*s.root, {"a", "b"});
         // c joins the list while it is being walked. It is left out of frame 1 and comes last in
         // frame 2.
         s.on("a", [&s] { s.root->add(s.probe("c")); });
     },
     2, "a a' b | a b c |"},
    {"a later member removed by an earlier one is not called in that frame",
     [](Scene& s) {
         s.add(*s.root, {"a", "b", "c"});
         s.on("a", [&s] { s.root->remove(s.probe("b").get()); });
     },
     2, "a a' c | a c |"},
    {"an earlier member removed by a later one has already run",
     [](Scene& s) {
         s.add(*s.root, {"a", "b"});
         s.on("b", [&s] { s.root->remove(s.probe("a").get()); });
     },
     2, "a b b' | b |"},
    {"a member removing itself finishes its call and is gone",
     [](Scene& s) {
         s.add(*s.root, {"a", "b"});
         s.on("a", [&s] {
             s.root->remove(s.probe("a").get());
             // The action being run is the probe's local copy, so erasing the map entry does not
             // destroy the function in the middle of its call.
             s.probes.erase("a"); // the last outside reference goes too
         });
     },
     2, "a a' b | b |"},
    {"removed and added again in one callback: it waits for the next frame",
     [](Scene& s) {
         s.add(*s.root, {"a", "b"});
         s.on("a", [&s] {
             // Removal gives up b's turn in this frame, and the add that follows counts as a new
             // one, so b is absent from frame 1 and back in frame 2.
             s.root->remove(s.probe("b").get());
             s.root->add(s.probe("b"));
         });
     },
     2, "a a' | a b |"},
    {"adding a present member from a callback keeps its place",
     [](Scene& s) {
         s.add(*s.root, {"a", "b"});
         // Had the add moved a to the end, frame 2 would read "b a" instead of "a b".
         s.on("b", [&s] { s.root->add(s.probe("a")); });
     },
     2, "a b b' | a b |"},
    {"purge from inside a member stops the frame",
     [](Scene& s) {
         s.add(*s.root, {"a", "b", "c"});
         // b still logs its prime, as its own call runs to the end, but c loses its turn. Frame 2
         // is empty, hence the two bars in a row.
         s.on("b", [&s] { s.root->purge(); });
     },
     2, "a b b' | |"},
    {"purge then add in one callback: only the new member runs, next frame",
     [](Scene& s) {
         s.add(*s.root, {"a", "b"});
         s.on("a", [&s] {
             s.root->purge();
             // The purge covers what was present when it was called, so n, added afterwards,
             // survives it and starts in frame 2.
             s.root->add(s.probe("n"));
         });
     },
     2, "a a' | n |"},
    {"a nested juggler advances its members in its own place",
     [](Scene& s) {
         s.root->add(s.probe("a"));
         s.root->add(s.inner);
         s.root->add(s.probe("z"));
         // These join inner after z has joined root, yet they run before z: what counts is the
         // place of inner in the root's list.
         s.add(*s.inner, {"p", "q"});
     },
     1, "a p q z |"},
    {"a nested juggler detached by one of its members stops at once",
     [](Scene& s) {
         s.root->add(s.inner);
         s.root->add(s.probe("z"));
         s.add(*s.inner, {"p", "q"});
         // q is still a member of inner but gets no turn, because inner itself has left the root.
         // The root goes on to z in the same frame.
         s.on("p", [&s] { s.root->remove(s.inner.get()); });
     },
     2, "p p' z | z |"},
    {"a nested member purging the outer juggler stops both",
     [](Scene& s) {
         s.root->add(s.inner);
         s.root->add(s.probe("z"));
         s.add(*s.inner, {"p", "q"});
         // The purge reaches inner through the root while inner is still advancing, so q is
         // skipped as well as z.
         s.on("p", [&s] { s.root->purge(); });
     },
     2, "p p' | |"},
    {"a member purging another juggler: that one runs nothing",
     [](Scene& s) {
         s.root->add(s.probe("a"));
         s.root->add(s.other);
         s.add(*s.other, {"o1", "o2"});
         // other stays on the root and is still advanced, but it has no members left to run.
         s.on("a", [&s] { s.other->purge(); });
     },
     2, "a a' | a |"},
    {"a nested member removing a member of another nested juggler",
     [](Scene& s) {
         s.root->add(s.inner);
         s.root->add(s.other);
         s.add(*s.inner, {"p"});
         s.add(*s.other, {"o1", "o2"});
         // inner comes before other, so o1 goes before its turn and never appears in the log,
         // while o2 runs in both frames.
         s.on("p", [&s] { s.other->remove(s.probe("o1").get()); });
     },
     2, "p p' o2 | p o2 |"},
    {"a juggler re-attached during the frame goes on in the next",
     [](Scene& s) {
         s.root->add(s.probe("a"));
         s.root->add(s.inner);
         s.add(*s.inner, {"p"});
         s.on("a", [&s] {
             // Leaving and rejoining makes inner a new member, so p misses frame 1 even though
             // inner was attached when the frame began.
             s.root->remove(s.inner.get());
             s.root->add(s.inner);
         });
     },
     2, "a a' | a p |"},
    {"a juggler released by its own member stays alive until the member returns",
     [](Scene& s) {
         s.add(*s.inner, {"p", "q"});
         s.root->add(s.inner);
         s.on("p", [&s] {
             s.inner->purge();
             s.root->remove(s.inner.get());
             // The root and the scene have now both let go of inner while its advance is still on
             // the stack, so the advance itself must keep it alive until p returns.
             s.inner.reset();
         });
     },
     2, "p p' | |"},
    {"a juggler never adds itself",
     [](Scene& s) {
         // Accepting this would make the juggler advance itself without end and hold a reference
         // to itself, so that it was never freed.
         s.root->add(s.root);
         s.add(*s.root, {"a"});
     },
     1, "a |"},
};

INSTANTIATE_TEST_SUITE_P(Rules, JugglerReentrancy, ::testing::ValuesIn(kCases));

// --- delayed calls and tweens inside the re-entrancy rules -------------------------------

TEST(JugglerCalls, PurgeFromInsideADelayedCallDropsTheRestUnfired) {
    auto j = std::make_shared<Juggler>();
    std::vector<std::string> log;
    auto node = std::make_shared<engine::Quad>(10.f, 10.f);
    j->delayCall(
        [&] {
            log.push_back("purge");
            j->purge();
        },
        kFrame);
    j->delayCall([&] { log.push_back("same-frame call"); }, kFrame);
    // With no duration, this tween would move the node and complete in the first advance if its
    // turn came, so x staying at 0 shows it was never reached.
    j->tween(node, 0.0)->moveTo(50.f, 0.f).onComplete([&] { log.push_back("tween complete"); });
    j->advanceTime(kFrame);
    // A second frame shows that the purged members were dropped, not merely put off.
    j->advanceTime(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"purge"}));
    EXPECT_EQ(j->size(), 0u);
    EXPECT_EQ(node->x(), 0.f) << "a purged tween stops where it is";
}

TEST(JugglerCalls, PurgeDropsEverythingWithoutCompletions) {
    Juggler j;
    int completions = 0;
    auto node = std::make_shared<engine::Quad>(10.f, 10.f);
    j.tween(node, 1.0)->moveTo(100.f, 0.f).onComplete([&] { ++completions; });
    j.delayCall([&] { ++completions; }, 0.5);
    for (int i = 0; i < 30; ++i)
        j.advanceTime(kFrame);
    const float x = node->x();
    j.purge();
    // 120 frames are 2 s, well past the half second the tween had left, so a surviving tween would
    // have moved the node and completed.
    for (int i = 0; i < 120; ++i)
        j.advanceTime(kFrame);
    EXPECT_EQ(completions, 1) << "only the delayed call due at 0.5 s fired";
    EXPECT_EQ(node->x(), x);
    EXPECT_EQ(j.size(), 0u);
}

TEST(JugglerCalls, CallsDueTogetherRunInSchedulingOrder) {
    Juggler j;
    std::string order;
    j.delayCall([&] { order += "1"; }, 0.5);
    j.delayCall([&] { order += "2"; }, 0.2);
    j.delayCall([&] { order += "3"; }, 0.5);
    // One step makes all three due. They run in the order they were scheduled, not by due time,
    // which would have given "213".
    j.advanceTime(1.0);
    EXPECT_EQ(order, "123");
}

TEST(JugglerCalls, DelayedCallWhoseOwnerDiedIsDroppedUnfired) {
    Juggler j;
    int fired = 0;
    auto owner = std::make_shared<int>(7);
    j.delayCall([&] { ++fired; }, 1.0, owner);
    j.advanceTime(0.5);
    owner.reset();
    j.advanceTime(kFrame);
    EXPECT_EQ(j.size(), 0u) << "dropped at the first advance after the owner went";
    j.advanceTime(1.0);
    EXPECT_EQ(fired, 0);
}

TEST(JugglerCalls, OwnerDisposedInsideItsOwnCallStaysAliveUntilItReturns) {
    auto j = std::make_shared<Juggler>();
    struct Owner {
        std::string name = "stage";
        std::vector<std::string>* log;
    };
    std::vector<std::string> log;
    auto owner = std::make_shared<Owner>();
    owner->log = &log;
    std::weak_ptr<Owner> watch = owner;
    // The call holds the only strong reference and releases it from inside.
    auto holder = std::make_shared<std::shared_ptr<Owner>>(std::move(owner));
    j->delayCall(
        [holder, &log] {
            // Taken before the reset, so "released" records that there was an owner to let go.
            Owner* self = holder->get();
            holder->reset();
            log.push_back(self ? "released" : "none");
        },
        kFrame, *holder);
    j->advanceTime(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"released"}));
    // Neither the juggler nor the finished call may keep a strong reference of its own to the
    // owner.
    EXPECT_TRUE(watch.expired());
}

struct CancelCase {
    const char* what;
    // An empty string becomes a null owner below, which matches calls made without an owner, not
    // calls of every owner: with tag "x" it drops "-x" and leaves "ax" and "bx".
    const char* owner; // "a", "b" or "" (no owner)
    const char* tag;
    const char* expectedFired; // of calls a:x a:y b:x -:x
};

void PrintTo(const CancelCase& c, std::ostream* os) {
    *os << c.what;
}

class JugglerCancel : public ::testing::TestWithParam<CancelCase> {};

TEST_P(JugglerCancel, RemovesJustTheNamedCalls) {
    const CancelCase& c = GetParam();
    Juggler j;
    auto a = std::make_shared<int>(1);
    auto b = std::make_shared<int>(2);
    std::string fired;
    j.delayCall([&] { fired += "ax "; }, 1.0, a, "x");
    j.delayCall([&] { fired += "ay "; }, 1.0, a, "y");
    j.delayCall([&] { fired += "bx "; }, 1.0, b, "x");
    j.delayCall([&] { fired += "-x "; }, 1.0, {}, "x");
    const void* owner = std::string(c.owner) == "a"   ? a.get()
                        : std::string(c.owner) == "b" ? b.get()
                                                      : nullptr;
    j.removeDelayedCalls(owner, c.tag);
    j.advanceTime(1.0);
    // Each call appends a trailing space, so the expected strings end in one too.
    EXPECT_EQ(fired, c.expectedFired) << c.what;
}

const CancelCase kCancelCases[] = {
    {"owner and tag", "a", "x", "ay bx -x "},
    {"every tag of an owner", "a", "", "bx -x "},
    {"another owner's call of the same tag stays", "b", "x", "ax ay -x "},
    {"calls without owner by tag", "", "x", "ax ay bx "},
    {"a tag nobody used", "a", "z", "ax ay bx -x "},
};

INSTANTIATE_TEST_SUITE_P(Cases, JugglerCancel, ::testing::ValuesIn(kCancelCases));

TEST(JugglerCalls, RemoveTweensKeepsDelayedCallsAndOtherTargets) {
    Juggler j;
    auto enemy = std::make_shared<engine::Quad>(10.f, 10.f);
    auto other = std::make_shared<engine::Quad>(10.f, 10.f);
    int shots = 0;
    j.tween(enemy, 1.0)->moveTo(100.f, 0.f);
    j.tween(enemy, 1.0)->fadeTo(0.f);
    j.tween(other, 1.0)->moveTo(100.f, 0.f);
    // Owned by the same object the tweens move, so it shows that removing tweens by target leaves
    // delayed calls alone.
    j.delayCall([&] { ++shots; }, 0.5, enemy);
    ASSERT_TRUE(j.containsTweens(enemy.get()));
    j.removeTweens(enemy.get());
    EXPECT_FALSE(j.containsTweens(enemy.get()));
    EXPECT_TRUE(j.containsTweens(other.get()));
    EXPECT_TRUE(j.containsDelayedCalls(enemy.get()));
    j.advanceTime(1.0);
    EXPECT_EQ(enemy->x(), 0.f);
    EXPECT_EQ(enemy->alpha(), 1.f);
    EXPECT_EQ(other->x(), 100.f);
    EXPECT_EQ(shots, 1);
}

TEST(JugglerCalls, RemoveTweensOfTheRunningTweensTargetFromItsOwnCompletion) {
    Juggler j;
    auto node = std::make_shared<engine::Quad>(10.f, 10.f);
    std::vector<std::string> log;
    j.tween(node, 0.0)->moveTo(5.f, 0.f).onComplete([&] {
        log.push_back("first");
        // Runs while the first tween is completing. The second, also due in this frame, has not
        // had its turn, so the alpha stays at 1.
        j.removeTweens(node.get());
    });
    j.tween(node, 0.0)->fadeTo(0.5f).onComplete([&] { log.push_back("second"); });
    j.advanceTime(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}))
        << "a tween removed earlier in the frame never completes";
    EXPECT_EQ(node->alpha(), 1.f);
}

TEST(JugglerCalls, DisposedTargetInsideItsTweenCallbackIsSafe) {
    auto j = std::make_shared<Juggler>();
    auto node = std::make_shared<engine::Quad>(10.f, 10.f);
    std::weak_ptr<engine::Quad> watch = node;
    auto holder = std::make_shared<std::shared_ptr<engine::Quad>>(node);
    // From here the holder has the only strong reference. The callback captures the holder, not
    // the quad, so releasing it there really ends the target during its own tween's update.
    node.reset();
    j->tween(*holder, 0.5)->moveTo(10.f, 0.f).onUpdate([holder] {
        if (*holder) {
            (*holder)->dispose();
            holder->reset();
        }
    });
    j->advanceTime(kFrame);
    EXPECT_TRUE(watch.expired());
    j->advanceTime(kFrame);
    EXPECT_EQ(j->size(), 0u) << "a tween whose target is gone is dropped";
}

TEST(JugglerNested, DetachedJugglerHoldsItsTimeAndGoesOnWhenAttached) {
    Juggler root;
    auto stage = std::make_shared<Juggler>();
    auto node = std::make_shared<engine::Quad>(10.f, 10.f);
    stage->tween(node, 1.0)->moveTo(60.f, 0.f);
    root.add(stage);
    for (int i = 0; i < 30; ++i)
        root.advanceTime(kFrame);
    // Half of the 1 s tween has passed, so the node is half way from 0 to 60.
    EXPECT_NEAR(node->x(), 30.f, 1e-3);
    root.remove(stage.get());
    EXPECT_FALSE(stage->isInJuggler());
    for (int i = 0; i < 100; ++i)
        root.advanceTime(kFrame);
    EXPECT_NEAR(node->x(), 30.f, 1e-3) << "nothing moves while detached";
    root.add(stage);
    root.add(stage); // attach twice: no effect
    EXPECT_EQ(root.size(), 1u);
    for (int i = 0; i < 30; ++i)
        root.advanceTime(kFrame);
    EXPECT_EQ(node->x(), 60.f);
    // The nested juggler's clock counts attached frames alone: 30 before and 30 after make 1.0 s,
    // and the 100 detached frames add nothing.
    EXPECT_NEAR(stage->elapsedTime(), 1.0, 1e-9);
}

TEST(JugglerNested, FinishedMembersAreLetGoAfterTheirAdvance) {
    Juggler j;
    auto node = std::make_shared<engine::Quad>(10.f, 10.f);
    auto t = j.tween(node, 2 * kFrame);
    // Due one frame before the tween ends, so the size falls from 2 to 1 to 0. The handles held
    // here do not keep either member on the juggler.
    auto c = j.delayCall([] {}, kFrame);
    EXPECT_EQ(j.size(), 2u);
    j.advanceTime(kFrame);
    EXPECT_EQ(j.size(), 1u);
    EXPECT_FALSE(j.contains(c.get()));
    j.advanceTime(kFrame);
    EXPECT_EQ(j.size(), 0u);
    EXPECT_FALSE(t->isInJuggler());
}

} // namespace

namespace {

TEST(JugglerCalls, AThrowingMemberLeavesTheJugglerUsable) {
    Juggler j;
    int later = 0;
    auto bad = j.delayCall([] { throw std::runtime_error("collision pass failed"); }, 0.0);
    j.delayCall([&] { ++later; }, 0.5);
    EXPECT_THROW(j.advanceTime(kFrame), std::runtime_error);
    EXPECT_FALSE(j.isAdvancing());
    j.remove(bad.get());
    EXPECT_FALSE(j.contains(bad.get())) << "removal outside an advance takes effect at once";
    // This step covers the whole 0.5 s delay by itself, so the result does not depend on whether
    // the frame that threw counted for the second call.
    j.advanceTime(1.0);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(j.size(), 0u);
}

} // namespace
