#include "engine/display/MovieClip.h"

#include "engine/animation/TimeEpsilon.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

std::shared_ptr<Texture> firstFrame(const std::vector<std::shared_ptr<Texture>>& frames) {
    if (frames.empty()) {
        throw std::invalid_argument("MovieClip: no frames");
    }
    for (const auto& f : frames) {
        if (!f) {
            throw std::invalid_argument("MovieClip: a frame has no texture");
        }
    }
    return frames.front();
}

} // namespace

MovieClip::MovieClip(std::vector<std::shared_ptr<Texture>> frames, float fps)
    : Image(firstFrame(frames)), _frames(std::move(frames)), _fps(fps) {
    if (!(fps > 0.f)) {
        throw std::invalid_argument("MovieClip: the frame rate must be positive");
    }
}

void MovieClip::stop() {
    _playing = false;
    setCurrentFrame(0);
}

bool MovieClip::isComplete() const {
    return !_loop && _time * _fps >= static_cast<double>(_frames.size()) - kTimeEpsilon;
}

void MovieClip::setFps(float fps) {
    if (!(fps > 0.f)) {
        throw std::invalid_argument("MovieClip::setFps: the frame rate must be positive");
    }
    _fps = fps;
    _time = static_cast<double>(_current) / _fps;
    ++_changes;
}

void MovieClip::setCurrentFrame(int frame) {
    frame = std::clamp(frame, 0, numFrames() - 1);
    _time = static_cast<double>(frame) / _fps;
    showFrame(frame);
    ++_changes;
}

void MovieClip::showFrame(int frame) {
    if (frame != _current || texture() != _frames[static_cast<std::size_t>(frame)]) {
        _current = frame;
        if (!isDisposed()) {
            setTexture(_frames[static_cast<std::size_t>(frame)]);
        }
    }
}

void MovieClip::advanceTime(double seconds) {
    if (!_playing || seconds <= 0.0 || isComplete() || isDisposed()) {
        return;
    }
    const double n = static_cast<double>(_frames.size());
    _time += seconds;
    // Each pass that ends inside this step reports once; a listener may stop, rewind or
    // dispose the clip, and then the step ends there.
    while (_time * _fps >= n - kTimeEpsilon) {
        const unsigned before = ++_changes;
        if (_loop) {
            _time = std::max(0.0, _time - totalTime());
            if (_time * _fps < kTimeEpsilon) {
                _time = 0.0;
            }
            showFrame(0);
        } else {
            _time = totalTime();
            showFrame(numFrames() - 1);
        }
        dispatchEventWith(Event::COMPLETE);
        if (_changes != before || !_loop || !_playing || isDisposed()) {
            return;
        }
    }
    showFrame(std::min(numFrames() - 1, static_cast<int>(std::floor(_time * _fps + kTimeEpsilon))));
}

} // namespace engine
