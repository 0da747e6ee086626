/*
 * Decodes one atlas on a detached thread while its owner goes on with other work. Owner and thread
 * share a State through a shared_ptr, so either may let go first. The owner can poll with ready,
 * failed and pixels, which take the state's lock but do not wait for the decoding; take waits for
 * it and gives the result or the error. A count of running threads, kept for the whole process,
 * delays the program's end until it reaches zero.
 */
#include "engine/assets/AtlasDecoding.h"

#include "engine/assets/PixelImage.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace engine {

namespace {

/// The decoding threads of the process. They run detached; the program's end (this object's
/// destruction, after every static made later) waits until the last has let go of its state.
struct Decoders {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
    std::function<void()> startHook;

    ~Decoders() {
        std::unique_lock lock(mutex);
        ended.wait(lock, [this] { return running == 0; });
    }
};

Decoders& decoders() {
    static Decoders s_decoders;
    return s_decoders;
}

} // namespace

struct AtlasDecoding::State {
    std::filesystem::path xml;
    std::string label;
    std::mutex mutex;
    std::condition_variable doneChanged;
    bool done = false;
    bool abandoned = false;
    bool threadless = false; ///< no thread could be started: `take` decodes
    std::optional<DecodedAtlas> result;
    std::exception_ptr error;

    static void decode(const std::shared_ptr<State>& state, const std::function<void()>& hook) {
        std::optional<DecodedAtlas> result;
        std::exception_ptr error;
        try {
            if (hook)
                hook();
            bool abandoned = false;
            {
                // The lock covers only the flag: the long decoding below runs without it, so the
                // owner's polling is not held up.
                std::lock_guard lock(state->mutex);
                abandoned = state->abandoned;
            }
            if (!abandoned)
                result = DecodedAtlas::read(state->xml, state->label);
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard lock(state->mutex);
            // Result, error and done change under one lock, so whoever sees done also sees the
            // outcome. With the owner gone, the picture stays in the local variable.
            if (!state->abandoned) {
                state->result = std::move(result);
                state->error = std::move(error);
            }
            state->done = true;
        }
        state->doneChanged.notify_all();
        // An abandoned picture goes here, on this thread, not on the frame's.
        result.reset();
        error = nullptr;
    }
};

AtlasDecoding::AtlasDecoding(std::filesystem::path xml, std::string label)
    : _state(std::make_shared<State>()) {
    _state->xml = std::move(xml);
    _state->label = std::move(label);
    PixelImage::prepareThreads();
    Decoders& all = decoders();
    std::function<void()> hook;
    {
        // Counted before the thread exists, so the program's end cannot see zero while one is
        // starting; the catch below takes the count back.
        std::lock_guard lock(all.mutex);
        hook = all.startHook;
        ++all.running;
    }
    try {
        std::thread([state = _state, hook = std::move(hook)]() mutable {
            State::decode(state, hook);
            // The state goes before the count drops, so nothing of it outlives the wait at the
            // program's end.
            state.reset();
            // The decoder keeps an error text per thread; this thread's goes with it.
            PixelImage::releaseThreadState();
            Decoders& all = decoders();
            std::lock_guard lock(all.mutex);
            --all.running;
            // Notified under the lock: the waiting destructor cannot go on to destroy the
            // condition variable before this thread has finished with it.
            all.ended.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        std::lock_guard lock(all.mutex);
        --all.running;
        _state->threadless = true;
    }
}

AtlasDecoding::~AtlasDecoding() {
    std::lock_guard lock(_state->mutex);
    _state->abandoned = true;
}

bool AtlasDecoding::ready() const {
    std::lock_guard lock(_state->mutex);
    // Without a thread done is never set, so this counts as ready and take does the work on the
    // caller's thread.
    return _state->done || _state->threadless;
}

bool AtlasDecoding::failed() const {
    std::lock_guard lock(_state->mutex);
    return _state->done && _state->error;
}

std::size_t AtlasDecoding::pixels() const {
    std::lock_guard lock(_state->mutex);
    // 0 also stands for a size not known: still decoding, failed, threadless or already taken.
    if (!_state->done || !_state->result)
        return 0;
    return std::size_t(_state->result->image.width) * std::size_t(_state->result->image.height);
}

DecodedAtlas AtlasDecoding::take() {
    if (_taken)
        throw std::logic_error("AtlasDecoding: " + _state->label + " was taken already");
    // Set before the outcome is known, so a take that throws the decoding's error counts too.
    _taken = true;
    if (_state->threadless)
        return DecodedAtlas::read(_state->xml, _state->label);
    std::unique_lock lock(_state->mutex);
    _state->doneChanged.wait(lock, [this] { return _state->done; });
    if (_state->error)
        std::rethrow_exception(_state->error);
    DecodedAtlas decoded = std::move(*_state->result);
    _state->result.reset();
    return decoded;
}

int AtlasDecoding::running() {
    Decoders& all = decoders();
    std::lock_guard lock(all.mutex);
    return all.running;
}

void AtlasDecoding::setStartHook(std::function<void()> hook) {
    Decoders& all = decoders();
    std::lock_guard lock(all.mutex);
    all.startHook = std::move(hook);
}

} // namespace engine
