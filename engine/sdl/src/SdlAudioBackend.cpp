#include "engine/sdl/SdlAudioBackend.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

extern "C" void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

/// ALSA prints every step of a failed device search to stderr before SDL gives up; our own one
/// line says what happened. SDL loads the library by name, so the handler set here is the one
/// its calls see (where there is no ALSA, there is nothing to quieten).
void quietenAlsaOnce() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa)
        return; // kept open: the handler must stay valid while SDL uses the library
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&ignoreAlsaError);
}

void quietenAlsa() {
    static std::once_flag once;
    std::call_once(once, quietenAlsaOnce);
}

std::function<void()>& openingHook() {
    static std::function<void()> hook;
    return hook;
}
} // namespace

void SdlAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

void SdlAudioBackend::setOpeningHook(std::function<void()> hook) {
    openingHook() = std::move(hook);
}

SdlAudioBackend::SdlAudioBackend() {
    // The hook is read here, on the owner's thread; the opening thread runs its own copy.
    _opener = std::thread([this, hook = openingHook()] {
        if (hook)
            hook();
        openDevice();
        SDL_TLSCleanup(); // SDL's per-thread state (its error text): a thread of SDL's own frees it itself
    });
}

void SdlAudioBackend::openDevice() {
    quietenAlsa();
    bool ownsSubsystem = false;
    std::string failure;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            failure = SDL_GetError();
        else
            ownsSubsystem = true;
    }
    // Mixed in mono: every sound and piece of music is mono, so a stereo mix would only hold
    // each loaded sound twice over (SDL still feeds a stereo device both sides).
    const bool open = failure.empty() && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 1, 1024) == 0;
    if (failure.empty() && !open)
        failure = Mix_GetError();
    if (open) {
        Uint16 format = 0;
        int channels = 2;
        Mix_QuerySpec(&_frequency, &format, &channels);
        _frameBytes = std::max(1, int(SDL_AUDIO_BITSIZE(format) / 8) * channels);
        Mix_AllocateChannels(kInitialChannels);
        _slots.resize(kInitialChannels);
    }
    {
        std::lock_guard lock(_mutex);
        _open = open;
        _ownsAudioSubsystem = open && ownsSubsystem;
        _failure = failure;
        _decided = true;
    }
    _decidedChanged.notify_all();
    // After the owner has its answer: shutting a failed driver down waits for its device
    // watcher's next tick.
    if (!open && ownsSubsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::ready() const {
    if (_known)
        return _open;
    std::unique_lock lock(_mutex);
    _decidedChanged.wait(lock, [this] { return _decided; });
    _known = true;
    if (!_open)
        Log::write("audio: no sound device (" + _failure + "); running silent");
    return _open;
}

SdlAudioBackend::~SdlAudioBackend() {
    const bool open = ready();
    _opener.join();
    if (!open)
        return;
    Mix_HaltChannel(-1);
    _slots.clear();
    _chunks.clear();
    Mix_CloseAudio();
    if (_ownsAudioSubsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundId SdlAudioBackend::load(const std::filesystem::path& file) {
    if (!ready())
        return 0;
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        Log::write("audio: cannot load " + file.string() + ": " + Mix_GetError());
        return 0;
    }
    const SoundId id = _nextSound++;
    _chunks[id] = ChunkPtr(chunk);
    return id;
}

void SdlAudioBackend::unload(SoundId id) {
    auto it = _chunks.find(id);
    if (it == _chunks.end())
        return;
    // Channels still reading these samples (also through offset views) stop first.
    for (int c = 0; c < int(_slots.size()); ++c) {
        if (_slots[c].sound == id) {
            Mix_HaltChannel(c);
            releaseSlot(c);
        }
    }
    _chunks.erase(it);
}

double SdlAudioBackend::lengthMs(SoundId id) const {
    auto it = _chunks.find(id);
    if (it == _chunks.end())
        return 0.0;
    return 1000.0 * double(it->second->alen) / (double(_frameBytes) * _frequency);
}

void SdlAudioBackend::releaseSlot(int channel) {
    Slot& slot = _slots[channel];
    slot.offsetChunk.reset();
    slot.sound = 0;
}

ChannelId SdlAudioBackend::play(SoundId id, double startMs, int plays, float volume) {
    if (!ready())
        return 0;
    auto it = _chunks.find(id);
    if (it == _chunks.end())
        return 0;
    Mix_Chunk* source = it->second.get();
    ChunkPtr view;
    if (startMs > 0.0) {
        // An offset past the end wraps around the sound's length: a piece shorter than the
        // offsets the game asks for still plays (from the same point of its loop).
        const Uint64 frames = source->alen / Uint32(_frameBytes);
        if (frames == 0)
            return 0;
        const Uint64 frame = Uint64(std::llround(startMs * _frequency / 1000.0)) % frames;
        const Uint32 offset = Uint32(frame) * Uint32(_frameBytes);
        view = ChunkPtr(Mix_QuickLoad_RAW(source->abuf + offset, source->alen - offset));
        if (!view)
            return 0;
        Mix_VolumeChunk(view.get(), Mix_VolumeChunk(source, -1));
    }
    Mix_Chunk* chunk = view ? view.get() : source;
    const int loops = std::max(plays, 1) - 1;
    int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0 && int(_slots.size()) < kMaxChannels) {
        const int grown = std::min(kMaxChannels, int(_slots.size()) * 2);
        Mix_AllocateChannels(grown);
        _slots.resize(grown);
        channel = Mix_PlayChannel(-1, chunk, loops);
    }
    if (channel < 0 || channel >= int(_slots.size())) {
        if (channel >= 0)
            Mix_HaltChannel(channel);
        return 0;
    }
    Mix_Volume(channel, int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    Slot& slot = _slots[channel];
    slot.offsetChunk = std::move(view); // the previous view finished playing before reuse
    slot.sound = id;
    slot.id = _nextChannel++;
    return slot.id;
}

int SdlAudioBackend::channelOf(ChannelId id) const {
    if (id == 0 || !ready())
        return -1;
    for (int c = 0; c < int(_slots.size()); ++c) {
        if (_slots[c].id == id)
            return c;
    }
    return -1;
}

void SdlAudioBackend::stop(ChannelId id) {
    const int c = channelOf(id);
    if (c < 0)
        return;
    Mix_HaltChannel(c);
    releaseSlot(c);
}

void SdlAudioBackend::setVolume(ChannelId id, float volume) {
    const int c = channelOf(id);
    if (c >= 0 && Mix_Playing(c))
        Mix_Volume(c, int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

bool SdlAudioBackend::isPlaying(ChannelId id) const {
    const int c = channelOf(id);
    return c >= 0 && Mix_Playing(c) != 0;
}

void SdlAudioBackend::stopAll() {
    if (!ready())
        return;
    Mix_HaltChannel(-1);
    for (int c = 0; c < int(_slots.size()); ++c)
        releaseSlot(c);
}

} // namespace engine
