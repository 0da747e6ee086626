#pragma once
// A render backend in front of another that sorts every draw of a frame by the path SDL's
// software renderer takes for it (as SdlRenderBackend chooses) and sums the target pixels each
// path covers: where a frame's drawing time goes. Diagnostics for the frame benchmarks.

#include "engine/render/RenderBackend.h"

#include <array>
#include <memory>
#include <string>
#include <unordered_map>

namespace support {

class DrawCensus : public engine::RenderBackend {
public:
    enum Path { Fill, Copy, CopyScaled, CopyEx, Geometry, Tiled, kPaths };
    struct Tally {
        int draws = 0;
        double pixels = 0; ///< target pixels covered (clip not applied)
    };

    explicit DrawCensus(std::shared_ptr<engine::RenderBackend> inner) : _inner(std::move(inner)) {}

    engine::TextureId createTexture(int width, int height, const std::uint8_t* rgba, bool repeat) override;
    void destroyTexture(engine::TextureId id) override;
    int width() const override { return _inner->width(); }
    int height() const override { return _inner->height(); }
    void beginFrame(std::uint32_t clearColor) override;
    void draw(const engine::DrawCommand& command) override;
    void setClip(const engine::Rect* rect) override { _inner->setClip(rect); }
    void endFrame() override { _inner->endFrame(); }
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override {
        return _inner->readPixels(rgba, width, height);
    }
    const engine::RenderStats& stats() const override { return _inner->stats(); }

    /// The last whole frame's tallies, by path.
    const std::array<Tally, kPaths>& lastFrame() const { return _last; }
    /// One line per path of the last frame.
    std::string describe() const;
    static const char* pathName(Path p);

private:
    struct Size {
        int w = 0, h = 0;
        bool repeat = false;
    };
    std::shared_ptr<engine::RenderBackend> _inner;
    std::unordered_map<engine::TextureId, Size> _sizes;
    std::array<Tally, kPaths> _current{}, _last{};
};

} // namespace support
