/*
 * Turns the silent backend's record of plays into sound names and counts. A test can note the
 * number of plays, act, and then count from that index. Counting by name filters the list from
 * `soundsPlayed`.
 */
#include "support/SoundCount.h"

#include <stdexcept>

namespace support {

std::vector<PlayedSound> soundsPlayed(const engine::NullAudioBackend& audio, std::size_t from) {
    std::vector<PlayedSound> out;
    const auto& plays = audio.plays();
    // A `from` at or past the end gives an empty list.
    for (std::size_t i = from; i < plays.size(); ++i)
        out.push_back({audio.fileOf(plays[i].sound).stem().string(), plays[i].plays, plays[i].volume});
    return out;
}

int timesPlayed(const engine::NullAudioBackend& audio, const std::string& name, std::size_t from) {
    int n = 0;
    // An entry counts once, even when its own `plays` is 3.
    for (const PlayedSound& p : soundsPlayed(audio, from))
        n += p.name == name ? 1 : 0;
    return n;
}

int timesPlayed(const engine::AudioBackend& audio, const std::string& name, std::size_t from) {
    // The pointer cast gives null for any other backend; throwing then keeps a wrong setup from
    // passing as zero sounds.
    const auto* silent = dynamic_cast<const engine::NullAudioBackend*>(&audio);
    if (!silent)
        throw std::logic_error("timesPlayed: the engine does not play into the silent audio backend");
    return timesPlayed(*silent, name, from);
}

} // namespace support
