/*
 * Checks what a callback slot does when the function it holds replaces, clears or calls that slot
 * while running, or throws. The expectations follow one rule: the slot is empty during the call,
 * and the function returns to it afterwards, even after a throw, unless the slot was assigned
 * meanwhile. The typed tests repeat each case with a small and a large function and compare the
 * logged names.
 */
#include "engine/animation/Callback.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using engine::Callback;

namespace {

/// A callback slot whose functions log their name; `padding` makes them small (held in place)
/// or large (boxed), so both ways of holding a function meet the same re-entrancy rules.
template <std::size_t Bytes> struct Slot {
    Callback callback;
    std::vector<std::string> log;

    // The function keeps a pointer to this Slot, which must therefore stay in place and outlive
    // it.
    template <class Body> engine::InlineFunction make(std::string name, Body body) {
        return [this, name = std::move(name), body, pad = std::array<char, Bytes>{}] {
            static_cast<void>(pad);
            // Logged before the body runs, so a body that throws or replaces itself still leaves
            // its name.
            log.push_back(name);
            body();
        };
    }
};

template <class S> struct CallbackReentry : ::testing::Test { S slot; };
using Slots = ::testing::Types<Slot<1>, Slot<128>>;
TYPED_TEST_SUITE(CallbackReentry, Slots);

TYPED_TEST(CallbackReentry, AFunctionSetInsideItsOwnCallReplacesItForTheNextCall) {
    auto& s = this->slot;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    bool aliveAfterReplacing = false;
    s.callback = s.make("first", [&s, &watch, &aliveAfterReplacing, token] {
        s.callback = s.make("second", [] {});
        aliveAfterReplacing = !watch.expired(); // the running function lives until it returns
    });
    // Leaves the function's own copy as the only owner, so the weak pointer expires exactly when
    // the function is destroyed.
    token.reset();
    s.callback();
    EXPECT_TRUE(aliveAfterReplacing);
    EXPECT_TRUE(watch.expired()) << "the replaced function is let go after its call";
    s.callback();
    s.callback();
    EXPECT_EQ(s.log, (std::vector<std::string>{"first", "second", "second"}));
}

TYPED_TEST(CallbackReentry, ClearingInsideTheCallEmptiesTheSlotAndANestedCallDoesNothing) {
    auto& s = this->slot;
    s.callback = s.make("clears", [&s] {
        s.callback(); // the slot is empty while its function runs
        s.callback = nullptr;
    });
    s.callback();
    EXPECT_FALSE(s.callback);
    // The slot was cleared during the call, so this second call must add nothing to the log.
    s.callback();
    EXPECT_EQ(s.log, (std::vector<std::string>{"clears"}));
}

TYPED_TEST(CallbackReentry, ANestedReplacementInsideAnotherCallIsKeptOverTheOuterFunction) {
    auto& s = this->slot;
    Callback inner;
    // Assigns the outer slot while its function is still running; the outer function must not
    // overwrite this when it returns.
    inner = s.make("inner", [&s] { s.callback = s.make("from inner", [] {}); });
    s.callback = s.make("outer", [&inner] { inner(); });
    s.callback();
    s.callback();
    EXPECT_EQ(s.log, (std::vector<std::string>{"outer", "inner", "from inner"}));
}

TYPED_TEST(CallbackReentry, AThrowingCallKeepsItsPlaceUnlessItReplacedItself) {
    auto& s = this->slot;
    s.callback = s.make("throws", [] { throw std::runtime_error("boom"); });
    EXPECT_THROW(s.callback(), std::runtime_error);
    // A throw alone does not empty the slot.
    EXPECT_TRUE(s.callback);

    s.callback = s.make("replaces then throws", [&s] {
        s.callback = s.make("replacement", [] {});
        throw std::runtime_error("boom");
    });
    EXPECT_THROW(s.callback(), std::runtime_error);
    // The exception must not bring the old function back: the replacement set before the throw
    // runs here.
    s.callback();
    EXPECT_EQ(s.log, (std::vector<std::string>{"throws", "replaces then throws", "replacement"}));
}

} // namespace
