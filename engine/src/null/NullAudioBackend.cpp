#include "engine/null/NullAudioBackend.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace engine {

namespace {
constexpr double kDefaultLengthMs = 1000.0;

std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
} // namespace

double NullAudioBackend::wavLengthMs(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0) {
        return 0.0;
    }
    std::uint32_t byteRate = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const std::uint32_t size = le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16))
                return 0.0;
            byteRate = le32(fmt + 8);
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            return byteRate ? 1000.0 * size / byteRate : 0.0;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0.0;
}

SoundId NullAudioBackend::load(const std::filesystem::path& file) {
    ++_loads;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::write("audio: cannot load " + file.string() + ": no such file");
        return 0;
    }
    double length = wavLengthMs(file);
    if (length <= 0.0)
        length = kDefaultLengthMs;
    const SoundId id = _nextSound++;
    _sounds[id] = Loaded{file, length};
    return id;
}

void NullAudioBackend::unload(SoundId id) {
    _sounds.erase(id);
}

double NullAudioBackend::lengthMs(SoundId id) const {
    auto it = _sounds.find(id);
    return it == _sounds.end() ? 0.0 : it->second.lengthMs;
}

ChannelId NullAudioBackend::play(SoundId id, double startMs, int plays, float volume) {
    if (!_available || !_sounds.count(id))
        return 0;
    const ChannelId channel = _nextChannel++;
    _playing[channel] = std::clamp(volume, 0.f, 1.f);
    _plays.push_back(Play{id, startMs, std::max(plays, 1), volume, channel});
    return channel;
}

void NullAudioBackend::stop(ChannelId channel) {
    _playing.erase(channel);
}

void NullAudioBackend::setVolume(ChannelId channel, float volume) {
    auto it = _playing.find(channel);
    if (it != _playing.end())
        it->second = std::clamp(volume, 0.f, 1.f);
}

bool NullAudioBackend::isPlaying(ChannelId channel) const {
    return _playing.count(channel) > 0;
}

void NullAudioBackend::stopAll() {
    ++_stopAlls;
    _playing.clear();
}

float NullAudioBackend::volumeOf(ChannelId channel) const {
    auto it = _playing.find(channel);
    return it == _playing.end() ? 0.f : it->second;
}

std::filesystem::path NullAudioBackend::fileOf(SoundId id) const {
    auto it = _sounds.find(id);
    return it == _sounds.end() ? std::filesystem::path{} : it->second.file;
}

} // namespace engine
