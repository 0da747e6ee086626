#pragma once
// What the silent audio backend was asked to play, by sound name (the file's stem: "enemy-destroy").

#include "engine/null/NullAudioBackend.h"

#include <cstddef>
#include <string>
#include <vector>

namespace support {

struct PlayedSound {
    std::string name;
    int plays = 1; ///< how many times over the one play runs
    float volume = 1.f;
};

/// The sounds `audio` has played, in order, from its `from`th play on.
std::vector<PlayedSound> soundsPlayed(const engine::NullAudioBackend& audio, std::size_t from = 0);
/// How often `audio` has played the sound `name`, from its `from`th play on.
int timesPlayed(const engine::NullAudioBackend& audio, const std::string& name, std::size_t from = 0);
/// The same for the audio backend of a test's engine, which must be the silent one.
int timesPlayed(const engine::AudioBackend& audio, const std::string& name, std::size_t from = 0);

} // namespace support
