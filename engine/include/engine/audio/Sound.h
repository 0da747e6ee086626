#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundChannel.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

/// A named sound file of an asset manager. It is decoded on its first play (or `preload`) and
/// kept until the sound is destroyed (the manager's purge).
class Sound {
public:
    Sound(std::string name, std::filesystem::path file, std::weak_ptr<AudioBackend> backend);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    const std::string& name() const { return _name; }
    const std::filesystem::path& file() const { return _file; }
    bool isDecoded() const { return _id != 0; }
    /// Decodes now; false when the backend is unavailable or the file cannot be decoded.
    bool preload();
    /// Length in ms (decodes the sound); 0 when it cannot be decoded.
    double lengthMs();

    /// Plays from `startMs` (every play starts there), max(loops, 1) times in all, at `volume`
    /// 0..1; an offset past the end wraps around the length. nullptr when nothing plays (no
    /// device, undecodable file).
    std::shared_ptr<SoundChannel> play(double startMs = 0.0, int loops = 0, float volume = 1.f);

private:
    std::string _name;
    std::filesystem::path _file;
    std::weak_ptr<AudioBackend> _backend;
    SoundId _id = 0;
    bool _failed = false; ///< decoding failed once: not tried (nor logged) again
};

} // namespace engine
