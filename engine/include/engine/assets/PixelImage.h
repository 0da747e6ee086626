#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// Straight-alpha RGBA pixels in memory (row-major, 4 bytes a pixel), decoded with SDL2_image.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// Decodes a PNG (or any SDL2_image format); std::runtime_error naming `label` (default:
    /// the path) when the file is missing or damaged.
    static PixelImage load(const std::filesystem::path& file, const std::string& label = {});
    /// Decodes bytes in memory (e.g. a built-in picture); `label` names them in errors. Bytes
    /// whose decoding was started with decodeAhead are taken from there (waited for if need be).
    static PixelImage decode(const void* data, std::size_t size, const std::string& label);
    /// Decodes bytes in memory on the calling thread, never from what was decoded ahead.
    static PixelImage decodeNow(const void* data, std::size_t size, const std::string& label);
    /// Starts decoding bytes in memory (which stay valid for the program's life, as built-in
    /// pictures do) on a thread of their own, for a later decode() of the same bytes: start-up
    /// pictures decode side by side while the program sets up the rest.
    static void decodeAhead(const void* data, std::size_t size);
    /// Waits for the decodings started ahead and lets go of the pictures nobody took.
    static void dropDecodedAhead();
    /// Sets up what decoding threads share (the decoder, SDL's table of the processor's features),
    /// on the calling thread: called before a thread that decodes is started.
    static void prepareThreads();
    /// Lets go of what decoding kept for the calling thread (the decoder's error text): a
    /// thread that decoded calls it as it ends, or that memory outlives it.
    static void releaseThreadState();
    /// Writes a PNG; std::runtime_error naming the file on failure.
    void savePng(const std::filesystem::path& file) const;

    std::uint32_t pixel(int x, int y) const; ///< 0xRRGGBBAA
};

} // namespace engine
