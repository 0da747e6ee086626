#pragma once

#include "engine/geom/Matrix.h"
#include "engine/geom/Rect.h"
#include "engine/render/RenderBackend.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class DisplayObject;
class Stage;
class Texture;

/// Walks a display tree into a RenderBackend: keeps the matrix stack (node space -> target
/// pixels), the clip stack (axis-aligned, in target pixels) and per-frame counters.
/// Nodes call the draw* functions from their render(); the current matrix is their own space.
/// Holds no allocation per frame once its stacks have grown to the tree's depth.
class RenderSupport {
public:
    explicit RenderSupport(RenderBackend& backend);

    /// One whole frame: beginFrame with the stage colour, the stage fitted into the target
    /// (uniform scale, centred; identity when the sizes match), endFrame.
    void renderFrame(Stage& stage);
    /// Draws `root` (and its subtree) under `base` without beginning or ending a frame.
    void renderTree(DisplayObject& root, const Matrix& base = {});

    /// Transform from stage coordinates to target pixels used by the last renderFrame.
    const Matrix& viewMatrix() const { return _view; }

    void pushMatrix(const Matrix& local); ///< current = local, then current
    void popMatrix();
    const Matrix& matrix() const { return _matrices.back(); }

    /// Intersects the clip with `local` (current node space); false when nothing is left
    /// visible. Every pushClip needs its popClip, whatever it answered.
    bool pushClip(const Rect& local);
    void popClip();
    bool clipIsEmpty() const { return !_clips.empty() && _clips.back().isEmpty(); }

    /// A solid quad (0, 0, width, height) in the current space.
    void drawQuad(float width, float height, std::uint32_t color, float alpha);
    /// A textured quad over `rect` (current space). `texCoords`: per corner (0 top-left, 1
    /// top-right, 2 bottom-left, 3 bottom-right) in [0, 1] of `texture`'s region.
    void drawTexture(const Texture& texture, const Rect& rect, const std::array<Point, 4>& texCoords,
                     std::uint32_t color, float alpha);

    /// Counters of the current / last frame (the backend counts its own too).
    int drawCalls() const { return _drawCalls; }
    int textureSwitches() const { return _textureSwitches; }
    RenderBackend& backend() { return _backend; }

private:
    void submit(DrawCommand& command);

    RenderBackend& _backend;
    Matrix _view;
    std::vector<Matrix> _matrices;
    std::vector<Rect> _clips;
    int _drawCalls = 0;
    int _textureSwitches = 0;
    TextureId _lastTexture = 0;
    bool _anyDrawn = false;
};

} // namespace engine
