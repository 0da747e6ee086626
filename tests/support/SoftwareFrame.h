#pragma once
// The null render backend that also keeps every texture's pixels and, when asked for them,
// paints its last finished frame in software: the play field's pictures can be checked in
// every test run, not only where SDL draws.

#include "engine/null/NullRenderBackend.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace support {

class SoftwareFrame : public engine::NullRenderBackend {
public:
    using engine::NullRenderBackend::NullRenderBackend;

    engine::TextureId createTexture(int width, int height, const std::uint8_t* rgba, bool repeat) override;
    void destroyTexture(engine::TextureId id) override;
    /// The last finished frame painted from its recorded commands: nearest texels, tinted,
    /// blended over the clear colour in drawing order, each under its clip.
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

private:
    struct Pixels {
        int width = 0, height = 0;
        bool repeat = false;
        std::vector<std::uint8_t> rgba;
    };
    std::unordered_map<engine::TextureId, Pixels> _pixels;
};

} // namespace support
