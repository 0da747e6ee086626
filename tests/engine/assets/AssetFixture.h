/*
 * Lets asset tests work on real files without a window or a sound device. TempInstall makes a
 * fresh folder and its writers fill it with PNG, WAV and atlas files, creating parent folders as
 * needed, so they can be called in any order. CountingRenderBackend takes the place of the
 * renderer: it hands out texture ids, remembers the sizes of those alive and stores the draw
 * commands. Tests read its public members directly.
 */
#pragma once
// Shared by the assets_* and core_* tests: a throw-away install folder with small atlases and
// sounds, and a render backend that only counts.

#include "engine/assets/PixelImage.h"
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace enginetest {

/// Records textures and draws; keeps no pixels.
class CountingRenderBackend : public engine::RenderBackend {
public:
    // Ids start at 1 and go up, so 0 can stand for "not uploaded", and an id is not given out
    // again after its texture is destroyed. The pixel pointer is not read.
    engine::TextureId createTexture(int w, int h, const std::uint8_t*, bool) override {
        sizes[_next] = {w, h};
        return _next++;
    }
    // Erasing an id that is not in the map does nothing, so a test may clear sizes between runs
    // and let older textures be destroyed later.
    void destroyTexture(engine::TextureId id) override { sizes.erase(id); }
    int width() const override { return 540; }
    int height() const override { return 960; }
    // Resets the statistics but not draws, which keeps growing over frames until a test clears it.
    void beginFrame(std::uint32_t) override { _stats = {}; }
    void draw(const engine::DrawCommand& c) override {
        ++_stats.drawCalls;
        draws.push_back(c);
    }
    void setClip(const engine::Rect*) override {}
    void endFrame() override {}
    bool readPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    const engine::RenderStats& stats() const override { return _stats; }

    std::map<engine::TextureId, std::pair<int, int>> sizes; ///< live textures
    std::vector<engine::DrawCommand> draws;

private:
    engine::TextureId _next = 1;
    engine::RenderStats _stats;
};

/// A temporary install folder, removed at the end of the test.
class TempInstall {
public:
    // The random suffix keeps test processes that run at the same time out of each other's
    // folders.
    TempInstall() {
        std::random_device rd;
        root = std::filesystem::temp_directory_path() / ("ostrevane-assets-" + std::to_string(rd()));
        std::filesystem::create_directories(root);
    }
    ~TempInstall() {
        std::error_code ec;
        // The error_code form reports a failed removal instead of throwing; a filesystem error
        // leaving a destructor would end the whole test program.
        std::filesystem::remove_all(root, ec);
    }
    // A copy would name the same folder, and the first of the two to be destroyed would delete it
    // under the other.
    TempInstall(const TempInstall&) = delete;
    TempInstall& operator=(const TempInstall&) = delete;

    std::filesystem::path folder(const std::string& name) const {
        std::filesystem::create_directories(root / name);
        return root / name;
    }
    void writeText(const std::string& rel, const std::string& text) const {
        std::filesystem::create_directories((root / rel).parent_path());
        // Binary mode keeps line ends as given on every platform. The temporary stream closes at
        // the end of the statement, so the file is complete when the method returns.
        std::ofstream(root / rel, std::ios::binary) << text;
    }
    /// A solid-colour PNG of w x h pixels.
    void writePng(const std::string& rel, int w, int h, std::uint32_t rgba = 0xFF0000FF) const {
        engine::PixelImage img;
        img.width = w;
        img.height = h;
        img.rgba.resize(std::size_t(w) * h * 4);
        for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
            // The colour is read as 0xRRGGBBAA: the default 0xFF0000FF gives bytes 255, 0, 0, 255,
            // an opaque red.
            img.rgba[i] = std::uint8_t(rgba >> 24);
            img.rgba[i + 1] = std::uint8_t(rgba >> 16);
            img.rgba[i + 2] = std::uint8_t(rgba >> 8);
            img.rgba[i + 3] = std::uint8_t(rgba);
        }
        std::filesystem::create_directories((root / rel).parent_path());
        img.savePng(root / rel);
    }
    /// A silent 16-bit stereo 44100 Hz WAV of `ms` milliseconds.
    void writeWav(const std::string& rel, int ms) const {
        // The product is formed in 64 bits, as 44100 * ms would overflow an int beyond about 48 s.
        // 250 ms gives 11025 frames, at four bytes each 44100 bytes of data.
        const std::uint32_t frames = std::uint32_t(44100LL * ms / 1000);
        const std::uint32_t data = frames * 4;
        std::vector<char> bytes;
        auto u32 = [&](std::uint32_t v) {
            // Writes the low byte first, as WAV requires, whatever the byte order of the machine.
            for (int i = 0; i < 4; ++i)
                bytes.push_back(char(v >> (8 * i)));
        };
        auto u16 = [&](std::uint16_t v) {
            bytes.push_back(char(v));
            bytes.push_back(char(v >> 8));
        };
        // Takes exactly four characters without the terminator, so "fmt " needs its trailing
        // space.
        auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
        tag("RIFF");
        // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk
        // and 8 for the data header make 36, plus the samples.
        u32(36 + data);
        tag("WAVE");
        tag("fmt ");
        // The format chunk has 16 bytes: PCM, 2 channels, the sample rate, bytes per second, 4
        // bytes per frame and 16 bits per sample. A change to one of these must be carried into
        // the derived ones and into the frame size above.
        u32(16);
        u16(1);
        u16(2);
        u32(44100);
        u32(44100 * 4);
        u16(4);
        u16(16);
        tag("data");
        u32(data);
        // Zero is silence for signed 16-bit samples.
        bytes.resize(bytes.size() + data, 0);
        std::filesystem::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    /// An atlas page "<folder>/atlas-<n>.{png,xml}" of 64x64 px holding `subTextures` (XML lines).
    void writeAtlas(const std::string& folder, int n, const std::string& subTextures) const {
        const std::string base = folder + "/atlas-" + std::to_string(n);
        // The page is 64 x 64, so the regions passed in subTextures have to lie within that;
        // nothing here checks them.
        writePng(base + ".png", 64, 64);
        writeText(base + ".xml", "<TextureAtlas imagePath=\"atlas-" + std::to_string(n) + ".png\">" +
                                     subTextures + "</TextureAtlas>");
    }

    // Open for tests to read and build paths from, but not to be reassigned: the destructor
    // removes whatever folder it names.
    std::filesystem::path root;
};

} // namespace enginetest
