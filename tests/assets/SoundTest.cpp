/*
 * Checks the installed sound files in two ways: by reading the WAV bytes directly and by loading
 * them through SDL_mixer. The reader walks the chunks of a file and returns its format and
 * samples, from which the tests judge format, length and the seam of the music loops.
 */
#include "assets/AssetFiles.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace assettest;

namespace {

struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;
};

// Chunks are found by their id, so unknown ones are skipped. A file without a data chunk comes
// back with no samples rather than an error.
Wav readWav(const std::string& path) {
    auto bytes = readFile(path);
    Wav w;
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4))
        throw std::runtime_error(path + ": not a WAV file");
    // WAV numbers are little-endian: the bytes 44 AC (hex) read as 0xAC44, which is 44100.
    auto u16 = [&](std::size_t o) { return bytes[o] | (bytes[o + 1] << 8); };
    auto u32 = [&](std::size_t o) { return static_cast<std::uint32_t>(u16(o) | (u16(o + 2) << 16)); };
    // The first chunk follows the 12 bytes of "RIFF", file size and "WAVE".
    std::size_t p = 12;
    while (p + 8 <= bytes.size()) {
        std::string id(reinterpret_cast<char*>(&bytes[p]), 4);
        std::uint32_t len = u32(p + 4);
        if (id == "fmt ") {
            // The chunk's body starts at p + 8, after its id and length, so this is offset 2
            // within the body.
            w.channels = u16(p + 10);
            w.rate = static_cast<int>(u32(p + 12));
            w.bits = u16(p + 22);
        } else if (id == "data") {
            // Stops at the chunk's length or the end of the file, whichever comes first; an odd
            // last byte is dropped.
            for (std::size_t i = 0; i + 1 < len && p + 8 + i + 1 < bytes.size(); i += 2)
                w.samples.push_back(static_cast<std::int16_t>(u16(p + 8 + i)));
        }
        // Chunks are padded to an even length: a body of 5 bytes moves p on by 8 + 5 + 1 = 14.
        p += 8 + len + (len & 1);
    }
    return w;
}

const char* const kMusic[] = {"fsol", "inferno_full_loop", "afraid_of_the_dark_full_loop",
                              "abandoned_spaceship_30_loop", "jackpot_loop"};

} // namespace

TEST(Sounds, EveryFileIs44kMono16BitPcm) {
    int count = 0;
    for (const auto& e : std::filesystem::directory_iterator(kInstall + "/audio")) {
        Wav w = readWav(e.path().string());
        EXPECT_EQ(w.channels, 1) << e.path();
        EXPECT_EQ(w.rate, 44100) << e.path();
        EXPECT_EQ(w.bits, 16) << e.path();
        EXPECT_GT(w.samples.size(), 1000u) << e.path() << " is nearly empty";
        ++count;
    }
    // Without a count, an empty folder would pass.
    EXPECT_GT(count, 60);
}

TEST(Sounds, MusicLoopsLastTenToTwentySecondsAndJoinWithoutAClick) {
    for (const char* name : kMusic) {
        Wav w = readWav(kInstall + "/audio/" + name + ".wav");
        // One channel means one sample per time step, so ten seconds are 441000 samples.
        double seconds = static_cast<double>(w.samples.size()) / 44100.0;
        EXPECT_GE(seconds, 10.0) << name;
        EXPECT_LE(seconds, 20.0) << name;
        ASSERT_GT(w.samples.size(), 100u);
        // The jump from the last sample to the first must look like any other step of the piece.
        double maxStep = 0;
        for (std::size_t i = 1; i < w.samples.size(); ++i)
            maxStep = std::max(maxStep, std::abs(double(w.samples[i]) - w.samples[i - 1]));
        double seam = std::abs(double(w.samples.front()) - w.samples.back());
        EXPECT_LE(seam, maxStep) << name << ": loop seam jumps " << seam;
        // A piece with large steps of its own would let a large seam through the check above, so
        // the jump is also capped outright, at about 18% of full scale.
        EXPECT_LT(seam, 6000) << name;
    }
}

TEST(Sounds, EveryFileDecodesWithTheMixer) {
    // The last argument, 0, keeps a driver already chosen in the environment; otherwise the dummy
    // driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_AUDIO) != 0)
        GTEST_SKIP() << "SDL audio unavailable: " << SDL_GetError();
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 1, 1024) != 0) {
        // Copied before SDL shuts down, so the skip message keeps its text.
        std::string why = Mix_GetError();
        SDL_Quit();
        GTEST_SKIP() << "cannot open audio: " << why;
    }
    for (const auto& e : std::filesystem::directory_iterator(kInstall + "/audio")) {
        Mix_Chunk* c = Mix_LoadWAV(e.path().c_str());
        EXPECT_NE(c, nullptr) << e.path() << ": " << Mix_GetError();
        if (c) {
            EXPECT_GT(c->alen, 0u) << e.path();
            Mix_FreeChunk(c);
        }
    }
    Mix_CloseAudio();
    SDL_Quit();
}
