#pragma once

namespace platform {

/// A key press from the runtime. A listener consumes it with preventDefault (the platform then does
/// nothing) and may stop the listeners after it with stopImmediatePropagation.
class KeyEvent {
public:
    static constexpr int kBack = 1; ///< the back key (Escape or Android's back key)

    explicit KeyEvent(int keyCode) : _keyCode(keyCode) {}
    int keyCode() const { return _keyCode; }
    void preventDefault() { _defaultPrevented = true; }
    void stopImmediatePropagation() { _stopped = true; }
    bool isDefaultPrevented() const { return _defaultPrevented; }
    bool isPropagationStopped() const { return _stopped; }

private:
    int _keyCode;
    bool _defaultPrevented = false;
    bool _stopped = false;
};

} // namespace platform
