#pragma once

#include <functional>
#include <utility>

namespace engine {

/// A `void()` callback slot that may be replaced or cleared from inside its own call (a tween
/// reset and re-aimed from its own completion, a timer that detaches its tick handler).
/// The running function is moved out for the call and put back afterwards unless replaced.
class Callback {
public:
    Callback() = default;
    Callback(std::function<void()> fn) : _fn(std::move(fn)) {} // NOLINT: implicit by design

    Callback& operator=(std::function<void()> fn) {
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
        std::function<void()> running = std::move(_fn);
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
    void restore(std::function<void()>& running, bool outerReplaced) {
        if (!_replaced) {
            _fn = std::move(running);
        }
        _replaced = outerReplaced || _replaced;
    }

    std::function<void()> _fn;
    bool _replaced = false;
};

} // namespace engine
