#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>

namespace engine {

/// A handle on one play of a sound. Safe to keep after the sound ended, after its channel was
/// reused by another play, and after the backend is gone: it then answers "not playing" and
/// ignores stop and volume.
class SoundChannel {
public:
    SoundChannel(std::weak_ptr<AudioBackend> backend, ChannelId id, float volume)
        : _backend(std::move(backend)), _id(id), _volume(volume) {}

    void stop();
    /// 0..1.
    void setVolume(float volume);
    float volume() const { return _volume; }
    bool isPlaying() const;
    ChannelId id() const { return _id; }

private:
    std::weak_ptr<AudioBackend> _backend;
    ChannelId _id;
    float _volume;
};

} // namespace engine
