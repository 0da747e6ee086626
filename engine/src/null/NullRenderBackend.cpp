#include "engine/null/NullRenderBackend.h"

#include <utility>

namespace engine {

NullRenderBackend::NullRenderBackend(int width, int height) : _width(width), _height(height) {}

TextureId NullRenderBackend::createTexture(int width, int height, const std::uint8_t*, bool repeat) {
    const TextureId id = _nextId++;
    _textures[id] = Info{width, height, repeat};
    return id;
}

void NullRenderBackend::destroyTexture(TextureId id) {
    _textures.erase(id);
}

void NullRenderBackend::setSize(int width, int height) {
    _width = width;
    _height = height;
}

bool NullRenderBackend::textureInfo(TextureId id, int& width, int& height, bool& repeat) const {
    const auto it = _textures.find(id);
    if (it == _textures.end()) {
        return false;
    }
    width = it->second.width;
    height = it->second.height;
    repeat = it->second.repeat;
    return true;
}

void NullRenderBackend::beginFrame(std::uint32_t clearColor) {
    _current.clear(); // keeps its capacity: no allocation once warmed up
    _stats = {};
    _clear = clearColor;
    _clipped = false;
    _anyDrawn = false;
    _lastTexture = 0;
}

void NullRenderBackend::draw(const DrawCommand& command) {
    if (_anyDrawn && command.texture != _lastTexture) {
        ++_stats.textureSwitches;
    }
    _anyDrawn = true;
    _lastTexture = command.texture;
    ++_stats.drawCalls;
    if (_current.size() < kMaxRecorded) {
        _current.push_back(Recorded{command, _clipped, _clipped ? _clip : Rect{}});
    }
}

void NullRenderBackend::setClip(const Rect* rect) {
    _clipped = rect != nullptr;
    _clip = rect ? *rect : Rect{};
}

void NullRenderBackend::endFrame() {
    std::swap(_current, _last);
    _lastClear = _clear;
    ++_frames;
}

bool NullRenderBackend::readPixels(std::vector<std::uint8_t>&, int&, int&) {
    return false;
}

} // namespace engine
