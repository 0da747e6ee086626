#pragma once

#include "engine/audio/AudioBackend.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

/// Audio backend that plays nothing and counts everything: unit tests, headless runs, --no-sound.
/// Supports: load (length read from a WAV header, else 1000 ms), play/stop/volume/stopAll with
/// channels that "play" until stopped. Does not: mix, time out, or report real lengths of
/// other formats.
class NullAudioBackend : public AudioBackend {
public:
    struct Play {
        SoundId sound;
        double startMs;
        int plays; ///< already max(n, 1)
        float volume;
        ChannelId channel;
    };

    explicit NullAudioBackend(bool available = true) : _available(available) {}

    bool isAvailable() const override { return _available; }
    [[nodiscard]] SoundId load(const std::filesystem::path& file) override;
    void unload(SoundId id) override;
    double lengthMs(SoundId id) const override;
    [[nodiscard]] ChannelId play(SoundId id, double startMs, int plays, float volume) override;
    void stop(ChannelId channel) override;
    void setVolume(ChannelId channel, float volume) override;
    bool isPlaying(ChannelId channel) const override;
    void stopAll() override;

    /// Test helpers.
    int loadCount() const { return _loads; }
    int loadedCount() const { return static_cast<int>(_sounds.size()); }
    const std::vector<Play>& plays() const { return _plays; }
    int stopAllCount() const { return _stopAlls; }
    float volumeOf(ChannelId channel) const;
    /// File a loaded sound came from (empty when unknown).
    std::filesystem::path fileOf(SoundId id) const;
    /// Ends a channel as if its sound had finished.
    void finish(ChannelId channel) { _playing.erase(channel); }

    /// Length of a WAV file from its header in ms; 0 when it is no readable WAV.
    static double wavLengthMs(const std::filesystem::path& file);

private:
    struct Loaded {
        std::filesystem::path file;
        double lengthMs;
    };
    bool _available;
    int _loads = 0;
    int _stopAlls = 0;
    SoundId _nextSound = 1;
    ChannelId _nextChannel = 1;
    std::map<SoundId, Loaded> _sounds;
    std::map<ChannelId, float> _playing; ///< channel -> volume
    std::vector<Play> _plays;
};

} // namespace engine
