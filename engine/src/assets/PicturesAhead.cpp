/*
 * Holds decodings started early, each a future found again by the address and size of its bytes,
 * not by their content. One mutex guards the list and is released before any wait for a decoding,
 * so a slow picture does not block other callers.
 */
#include "PicturesAhead.h"

#include <algorithm>

namespace engine {

PicturesAhead& PicturesAhead::instance() {
    static PicturesAhead s_instance;
    return s_instance;
}

void PicturesAhead::start(const void* data, std::size_t size) {
    if (!data || size == 0)
        return;
    PixelImage::prepareThreads();
    const std::lock_guard<std::mutex> lock(_mutex);
    const bool started = std::any_of(_entries.begin(), _entries.end(),
                                     [&](const Entry& e) { return e.data == data && e.size == size; });
    if (started)
        return;
    _entries.push_back({data, size, std::async(std::launch::async, [data, size] {
                            // A destructor does the release so that it also happens when decodeNow
                            // throws.
                            struct Release {
                                ~Release() { PixelImage::releaseThreadState(); }
                            } release;
                            return PixelImage::decodeNow(data, size, "ahead");
                        })});
}

std::optional<PixelImage> PicturesAhead::take(const void* data, std::size_t size) {
    std::future<PixelImage> pixels;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        const auto it = std::find_if(_entries.begin(), _entries.end(),
                                     [&](const Entry& e) { return e.data == data && e.size == size; });
        if (it == _entries.end())
            return std::nullopt;
        // Moved out and erased under the lock, so one caller at most gets each decoding.
        pixels = std::move(it->pixels);
        _entries.erase(it);
    }
    try {
        return pixels.get();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void PicturesAhead::drop() {
    std::vector<Entry> entries;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        entries.swap(_entries);
    }
    // Waiting with wait instead of get leaves a failed decoding's exception unthrown.
    for (Entry& e : entries) {
        if (e.pixels.valid())
            e.pixels.wait();
    }
}

} // namespace engine
