#pragma once

#include "engine/render/RenderBackend.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

/// The backend for tests: draws nothing, keeps no pixels.
/// [X] texture ids, live-texture count   [X] draw calls and texture switches per frame
/// [X] the last finished frame's commands with the clip each was drawn under (bounded)
/// [ ] pixels (readPixels answers false)
class NullRenderBackend : public RenderBackend {
public:
    /// Commands recorded per frame at most; later ones are counted but not kept.
    static constexpr std::size_t kMaxRecorded = 1u << 16;

    struct Recorded {
        DrawCommand command;
        bool clipped = false;
        Rect clip; ///< target pixels, when clipped
    };

    NullRenderBackend(int width = 540, int height = 960);

    TextureId createTexture(int width, int height, const std::uint8_t* rgba, bool repeat) override;
    void destroyTexture(TextureId id) override;
    int width() const override { return _width; }
    int height() const override { return _height; }
    void setSize(int width, int height);

    void beginFrame(std::uint32_t clearColor) override;
    void draw(const DrawCommand& command) override;
    void setClip(const Rect* rect) override;
    void endFrame() override;
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    /// The frame in progress, or the last finished one until the next beginFrame.
    const RenderStats& stats() const override { return _stats; }

    /// Commands of the last finished frame, in drawing order.
    const std::vector<Recorded>& lastFrame() const { return _last; }
    std::uint32_t lastClearColor() const { return _lastClear; }
    int framesRendered() const { return _frames; }
    std::size_t liveTextures() const { return _textures.size(); }
    /// Size and wrap mode of a live texture; false when the id is unknown.
    bool textureInfo(TextureId id, int& width, int& height, bool& repeat) const;

private:
    struct Info {
        int width, height;
        bool repeat;
    };
    int _width;
    int _height;
    TextureId _nextId = 1;
    std::unordered_map<TextureId, Info> _textures;
    std::vector<Recorded> _current;
    std::vector<Recorded> _last;
    RenderStats _stats;
    std::uint32_t _clear = 0, _lastClear = 0;
    bool _clipped = false;
    Rect _clip;
    TextureId _lastTexture = 0;
    bool _anyDrawn = false;
    int _frames = 0;
};

} // namespace engine
