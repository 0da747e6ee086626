#include "engine/render/RenderSupport.h"

#include "engine/display/Stage.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cassert>

namespace engine {

RenderSupport::RenderSupport(RenderBackend& backend) : _backend(backend) {
    _matrices.reserve(32);
    _clips.reserve(8);
    _matrices.emplace_back();
}

void RenderSupport::renderFrame(Stage& stage) {
    _drawCalls = 0;
    _textureSwitches = 0;
    _anyDrawn = false;
    _lastTexture = 0;
    _backend.beginFrame(stage.color());
    const float tw = static_cast<float>(_backend.width());
    const float th = static_cast<float>(_backend.height());
    Matrix view;
    if (stage.stageWidth() > 0.f && stage.stageHeight() > 0.f &&
        (tw != stage.stageWidth() || th != stage.stageHeight())) {
        const float s = std::min(tw / stage.stageWidth(), th / stage.stageHeight());
        view.a = view.d = s;
        view.tx = (tw - stage.stageWidth() * s) * 0.5f;
        view.ty = (th - stage.stageHeight() * s) * 0.5f;
    }
    _view = view;
    renderTree(stage, view);
    _backend.endFrame();
}

void RenderSupport::renderTree(DisplayObject& root, const Matrix& base) {
    _matrices.clear();
    _matrices.push_back(base);
    _clips.clear();
    if (root.visible() && root.alpha() > 0.f) {
        pushMatrix(root.transformationMatrix());
        root.render(*this, 1.f);
        popMatrix();
    }
    if (!_clips.empty()) {
        _clips.clear();
        _backend.setClip(nullptr);
    }
}

void RenderSupport::pushMatrix(const Matrix& local) {
    _matrices.push_back(local.concat(_matrices.back()));
}

void RenderSupport::popMatrix() {
    assert(_matrices.size() > 1 && "RenderSupport::popMatrix without pushMatrix");
    _matrices.pop_back();
}

bool RenderSupport::pushClip(const Rect& local) {
    Rect r = matrix().transform(local);
    // The first clip is cut to the target, so a clip wholly off screen skips its subtree.
    r = r.intersection(_clips.empty() ? Rect{0.f, 0.f, static_cast<float>(_backend.width()),
                                             static_cast<float>(_backend.height())}
                                      : _clips.back());
    _clips.push_back(r);
    _backend.setClip(&_clips.back());
    return !r.isEmpty();
}

void RenderSupport::popClip() {
    assert(!_clips.empty() && "RenderSupport::popClip without pushClip");
    _clips.pop_back();
    _backend.setClip(_clips.empty() ? nullptr : &_clips.back());
}

void RenderSupport::submit(DrawCommand& command) {
    if (clipIsEmpty()) {
        return;
    }
    if (_anyDrawn && command.texture != _lastTexture) {
        ++_textureSwitches;
    }
    _anyDrawn = true;
    _lastTexture = command.texture;
    ++_drawCalls;
    _backend.draw(command);
}

void RenderSupport::drawQuad(float width, float height, std::uint32_t color, float alpha) {
    DrawCommand cmd;
    cmd.texture = 0;
    cmd.color = color;
    cmd.alpha = alpha;
    const Matrix& m = matrix();
    const Point p[4] = {m.transform(Point{0.f, 0.f}), m.transform(Point{width, 0.f}),
                        m.transform(Point{0.f, height}), m.transform(Point{width, height})};
    for (int i = 0; i < 4; ++i) {
        cmd.corners[static_cast<std::size_t>(i)] = QuadVertex{p[i].x, p[i].y, 0.f, 0.f};
    }
    submit(cmd);
}

void RenderSupport::drawTexture(const Texture& texture, const Rect& rect,
                                const std::array<Point, 4>& texCoords, std::uint32_t color, float alpha) {
    DrawCommand cmd;
    cmd.texture = texture.backendId();
    cmd.color = color;
    cmd.alpha = alpha;
    const Matrix& m = matrix();
    const Point p[4] = {m.transform(Point{rect.x, rect.y}), m.transform(Point{rect.right(), rect.y}),
                        m.transform(Point{rect.x, rect.bottom()}),
                        m.transform(Point{rect.right(), rect.bottom()})};
    const Rect& region = texture.region();
    const float rw = static_cast<float>(std::max(1, texture.rootWidth()));
    const float rh = static_cast<float>(std::max(1, texture.rootHeight()));
    for (std::size_t i = 0; i < 4; ++i) {
        const Point& tc = texCoords[i];
        cmd.corners[i] = QuadVertex{p[i].x, p[i].y, (region.x + tc.x * region.width) / rw,
                                    (region.y + tc.y * region.height) / rh};
    }
    submit(cmd);
}

} // namespace engine
