#pragma once

#include "engine/animation/Animatable.h"
#include "engine/display/Image.h"

#include <memory>
#include <vector>

namespace engine {

/// A frame animation: an image stepping through textures at a fixed rate. It moves only when
/// the scheduler holding it calls advanceTime. "complete" (target: the clip) fires at the end
/// of every pass: once when a one-shot clip reaches its end (it then stays on its last frame),
/// and at the end of each cycle of a looping clip. Playing and looping by default.
class MovieClip : public Image, public Animatable {
public:
    /// `frames` in the order they play (not re-sorted; repeats allowed). Throws on an empty
    /// list or a rate that is not positive.
    MovieClip(std::vector<std::shared_ptr<Texture>> frames, float fps = 12.f);

    void play() { _playing = true; }
    void pause() { _playing = false; }
    /// Pauses and rewinds to the first frame.
    void stop();
    bool isPlaying() const { return _playing && !isComplete(); }
    /// A one-shot clip that has shown its last frame to the end.
    bool isComplete() const;

    bool loop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    float fps() const { return _fps; }
    /// Changes the rate, keeping the current frame.
    void setFps(float fps);

    int numFrames() const { return static_cast<int>(_frames.size()); }
    int currentFrame() const { return _current; }
    /// Jumps to a frame (0 rewinds); the time within the pass starts at that frame.
    void setCurrentFrame(int frame);
    /// Length of one pass in seconds.
    double totalTime() const { return static_cast<double>(_frames.size()) / _fps; }
    double currentTime() const { return _time; }

    void advanceTime(double seconds) override;

private:
    void showFrame(int frame);

    std::vector<std::shared_ptr<Texture>> _frames;
    float _fps;
    double _time = 0.0;
    int _current = 0;
    bool _playing = true;
    bool _loop = true;
    unsigned _changes = 0; // bumped by calls that move the clip, to notice them inside "complete"
};

} // namespace engine
