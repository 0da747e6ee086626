#pragma once

#include "engine/audio/AudioBackend.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;

namespace engine {

/// SDL_mixer output: 44100 Hz stereo, chunks decoded fully into memory (decode lazily: the
/// asset manager loads a sound on its first play).
/// Supports: start offsets (a chunk over an offset view of the decoded samples, no copy; an
/// offset past the end wraps around the length),
/// max(n, 1) plays in all, per-channel volume, stopAll, stale channel ids (a stopped or reused
/// channel answers "not playing" to an old id). When no device opens: isAvailable() is false,
/// one log line is written, loads and plays answer 0.
/// The device is opened on a thread of the backend's own, started by the constructor: a driver's
/// search and a failed device's clean-up (ALSA's device watcher stops at its next 100 ms tick)
/// never hold up the caller. The first call that needs the device waits until its opening is
/// decided (not for the clean-up); a game asks for its first sound well after that.
class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool isAvailable() const override { return ready(); }
    [[nodiscard]] SoundId load(const std::filesystem::path& file) override;
    void unload(SoundId id) override;
    double lengthMs(SoundId id) const override;
    [[nodiscard]] ChannelId play(SoundId id, double startMs, int plays, float volume) override;
    void stop(ChannelId channel) override;
    void setVolume(ChannelId channel, float volume) override;
    bool isPlaying(ChannelId channel) const override;
    void stopAll() override;

    /// Runs on the opening thread before it opens the device (tests hold the opening with it);
    /// empty: none.
    static void setOpeningHook(std::function<void()> hook);

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    struct Slot {
        ChannelId id = 0; ///< the handle of the current (or last) play on this mixer channel
        SoundId sound = 0;
        ChunkPtr offsetChunk; ///< a view into the sound's samples when started at an offset
    };

    int channelOf(ChannelId id) const; ///< mixer channel, or -1
    void releaseSlot(int channel);
    /// On the opening thread: opens the device, tells the owner, then cleans up after a failure.
    void openDevice();
    /// True once the device is open; waits for the opening to be decided the first time (the
    /// owner's thread writes the failure's log line then).
    bool ready() const;

    mutable std::mutex _mutex;
    mutable std::condition_variable _decidedChanged;
    bool _decided = false;       ///< the opening thread is done with the device (guarded by _mutex)
    mutable bool _known = false; ///< the owner has seen the outcome: _open and _failure hold still
    std::string _failure;        ///< why no device opened
    bool _open = false;
    bool _ownsAudioSubsystem = false;
    int _frequency = 44100;
    int _frameBytes = 4;
    SoundId _nextSound = 1;
    ChannelId _nextChannel = 1;
    std::map<SoundId, ChunkPtr> _chunks;
    std::vector<Slot> _slots;
    std::thread _opener; ///< last: it starts when every other member is made
};

} // namespace engine
