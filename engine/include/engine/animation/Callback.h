#pragma once

#include "engine/animation/InlineFunction.h"

#include <utility>

namespace engine {

/// A `void()` callback slot that may be replaced or cleared from inside its own call (a tween
/// reset and re-aimed from its own completion, a timer that detaches its tick handler).
/// The running function is moved out for the call and put back afterwards unless replaced.
/// The function is held in place (InlineFunction): setting and calling one allocates nothing.
class Callback {
public:
    Callback() = default;
    Callback(InlineFunction fn) : _fn(std::move(fn)) {} // NOLINT: implicit by design

    Callback& operator=(InlineFunction fn) {
        _fn = std::move(fn);
        _replaced = true;
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(_fn); }

    /// Calls the function, if any. A call from inside the same call does nothing.
    void operator()() {
        if (!_fn) {
            return;
        }
        InlineFunction running = std::move(_fn);
        _fn = nullptr;
        bool outerReplaced = _replaced;
        _replaced = false;
        try {
            running();
        } catch (...) {
            restore(running, outerReplaced); // a throwing call keeps its place in the slot
            throw;
        }
        restore(running, outerReplaced);
    }

private:
    void restore(InlineFunction& running, bool outerReplaced) {
        if (!_replaced) {
            _fn = std::move(running);
        }
        _replaced = outerReplaced || _replaced;
    }

    InlineFunction _fn;
    bool _replaced = false;
};

} // namespace engine
