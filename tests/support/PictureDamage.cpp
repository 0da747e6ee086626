/*
 * Damages a picture file in place in one of three ways, each a plain function taking the path and
 * reached through a static table that tests can loop over. Two of them break the bytes themselves.
 * The third rewrites the header through the big-endian and CRC helpers, so that a decoder meets a
 * well-formed chunk whose height disagrees with the pixel data.
 */
#include "support/PictureDamage.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace support {

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t be32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    // The cast to an unsigned byte keeps a char of 0x80 or more from sign-extending over the bytes
    // already shifted in.
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return v;
}

void putBe32(std::string& bytes, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

/// The CRC a PNG chunk stores, over its type and data.
std::uint32_t chunkCrc(const std::string& bytes, std::size_t from, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < from + size; ++i) {
        crc ^= static_cast<std::uint8_t>(bytes[i]);
        // `0u - (crc & 1u)` is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void truncate(const fs::path& png) {
    // Multiplying before dividing keeps the integer arithmetic from rounding to zero: 1000 bytes
    // become 300.
    fs::resize_file(png, fs::file_size(png) * 3 / 10);
}

void textInstead(const fs::path& png) {
    std::ofstream(png, std::ios::trunc) << "atlas page: drawn later\n";
}

void doubleTheHeight(const fs::path& png) {
    // Signature (8), the IHDR chunk's length (4) and type (4), its width (4) and height (4), the
    // rest of its 13 bytes, then its CRC.
    std::string bytes = readAll(png);
    putBe32(bytes, 20, be32(bytes, 20) * 2);
    // The CRC leaves out the length field: it covers 17 bytes from offset 12 and so is stored at
    // 29. It has to be computed after the height is changed.
    putBe32(bytes, 29, chunkCrc(bytes, 12, 4 + 13));
    std::ofstream(png, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace

const std::vector<PictureDamage>& pictureDamages() {
    static const std::vector<PictureDamage> s_damages = {
        {"truncated page", &truncate},
        {"a text file in place of a PNG", &textInstead},
        {"a size disagreeing with its header", &doubleTheHeight},
    };
    return s_damages;
}

} // namespace support
