#pragma once
// Holds the atlas decodings started while it lives at their start, before they read anything,
// until `open` (or its end): a test decides when a picture is decoded instead of racing it.

#include "engine/assets/AtlasDecoding.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace support {

class DecoderGate {
public:
    DecoderGate() {
        engine::AtlasDecoding::setStartHook([s = _state] {
            std::unique_lock lock(s->mutex);
            ++s->held;
            s->changed.notify_all();
            s->changed.wait(lock, [&] { return s->open; });
        });
    }
    ~DecoderGate() {
        open();
        engine::AtlasDecoding::setStartHook({});
    }
    DecoderGate(const DecoderGate&) = delete;
    DecoderGate& operator=(const DecoderGate&) = delete;

    void open() {
        std::lock_guard lock(_state->mutex);
        _state->open = true;
        _state->changed.notify_all();
    }
    bool isOpen() const {
        std::lock_guard lock(_state->mutex);
        return _state->open;
    }
    /// Decodings that have come to the gate so far.
    int held() const {
        std::lock_guard lock(_state->mutex);
        return _state->held;
    }
    /// Waits until `n` decodings have come to the gate; false after 20 s.
    bool waitHeld(int n) const {
        std::unique_lock lock(_state->mutex);
        return _state->changed.wait_for(lock, std::chrono::seconds(20), [&] { return _state->held >= n; });
    }
    /// Opens the gate after `after` unless the test did: a test whose code waited for a held
    /// decoding goes on (and fails) instead of hanging.
    void openLater(std::chrono::milliseconds after) {
        std::thread([s = _state, after] {
            std::unique_lock lock(s->mutex);
            if (!s->changed.wait_for(lock, after, [&] { return s->open; })) {
                s->openedLate = true;
                s->open = true;
                s->changed.notify_all();
            }
        }).detach();
    }
    /// The gate was opened by `openLater`, not by the test.
    bool openedLate() const {
        std::lock_guard lock(_state->mutex);
        return _state->openedLate;
    }

    /// Waits until no decoding thread of the process runs any more; false after 20 s.
    static bool waitDecodersEnded() {
        for (int i = 0; i < 20000 && engine::AtlasDecoding::running() > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return engine::AtlasDecoding::running() == 0;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool open = false;
        bool openedLate = false;
        int held = 0;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

} // namespace support
