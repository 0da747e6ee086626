/*
 * Loads a sound through a weakly held audio backend when it is first needed and starts channels
 * from it. lengthMs() and play() both go through preload(), so neither asks the backend about a
 * sound without a nonzero id.
 */
#include "engine/audio/Sound.h"

#include "engine/animation/PoolAllocator.h"
#include "engine/audio/SoundChannel.h"

namespace engine {

Sound::Sound(std::string name, std::filesystem::path file, std::weak_ptr<AudioBackend> backend)
    : _name(std::move(name)), _file(std::move(file)), _backend(std::move(backend)) {}

Sound::~Sound() {
    if (_id == 0)
        return;
    if (auto backend = _backend.lock())
        backend->unload(_id);
}

bool Sound::preload() {
    if (_id != 0)
        return true;
    if (_failed)
        return false;
    auto backend = _backend.lock();
    if (!backend || !backend->isAvailable())
        return false;
    _id = backend->load(_file); // the backend logs a failure, naming the file
    // A failed load is remembered, and later calls return false without trying the file again. A
    // missing or unavailable backend is not remembered, so that case is tried afresh.
    _failed = _id == 0;
    return _id != 0;
}

double Sound::lengthMs() {
    if (!preload())
        return 0.0;
    auto backend = _backend.lock();
    return backend ? backend->lengthMs(_id) : 0.0;
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, float volume) {
    if (!preload())
        return nullptr;
    auto backend = _backend.lock();
    if (!backend)
        return nullptr;
    const ChannelId channel = backend->play(_id, startMs, loops, volume);
    if (channel == 0)
        return nullptr;
    return makePooled<SoundChannel>(_backend, channel, volume); // no allocation per sound played
}

} // namespace engine
