#pragma once

#include <cstdint>
#include <filesystem>

namespace engine {

using SoundId = std::uint32_t;   ///< 0: none
using ChannelId = std::uint32_t; ///< 0: none (nothing playing)

/// Sound output: SDL_mixer, or the null backend (tests, no audio device).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// False when no device could be opened: every play then answers 0.
    virtual bool isAvailable() const = 0;
    /// Decodes a sound file; 0 on failure (the backend logs why, naming the file).
    [[nodiscard]] virtual SoundId load(const std::filesystem::path& file) = 0;
    virtual void unload(SoundId id) = 0;
    /// Length of a loaded sound in milliseconds.
    virtual double lengthMs(SoundId id) const = 0;

    /// Plays from `startMs`, `plays` times in all (at least once), at `volume` 0..1.
    [[nodiscard]] virtual ChannelId play(SoundId id, double startMs, int plays, float volume) = 0;
    virtual void stop(ChannelId channel) = 0;
    virtual void setVolume(ChannelId channel, float volume) = 0;
    virtual bool isPlaying(ChannelId channel) const = 0;
    virtual void stopAll() = 0;
};

} // namespace engine
