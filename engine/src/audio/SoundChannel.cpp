/*
 * Controls one channel by its id through a weakly held backend; once that is gone, calls reach no
 * audio and isPlaying() returns false.
 */
#include "engine/audio/SoundChannel.h"

#include <algorithm>

namespace engine {

void SoundChannel::stop() {
    if (auto backend = _backend.lock())
        backend->stop(_id);
}

void SoundChannel::setVolume(float volume) {
    _volume = std::clamp(volume, 0.f, 1.f);
    if (auto backend = _backend.lock())
        backend->setVolume(_id, _volume);
}

bool SoundChannel::isPlaying() const {
    auto backend = _backend.lock();
    return backend && backend->isPlaying(_id);
}

} // namespace engine
