#pragma once

#include "engine/assets/PixelImage.h"

#include <cstddef>
#include <future>
#include <mutex>
#include <optional>
#include <vector>

namespace engine {

/// Pictures in memory whose decoding was started early on threads of their own (see
/// PixelImage::decodeAhead): the next decode of the same bytes takes the pixels from here.
class PicturesAhead {
public:
    static PicturesAhead& instance();

    /// Starts decoding `size` bytes at `data` (which must stay valid) unless they already are.
    void start(const void* data, std::size_t size);
    /// The pixels decoded ahead from exactly these bytes, waiting for them if need be; nullopt
    /// when none were started or their decoding failed (the caller decodes again and reports).
    std::optional<PixelImage> take(const void* data, std::size_t size);
    /// Waits for the decodings still running and lets go of every picture not taken.
    void drop();

private:
    struct Entry {
        const void* data;
        std::size_t size;
        std::future<PixelImage> pixels;
    };
    std::mutex _mutex;
    std::vector<Entry> _entries;
};

} // namespace engine
