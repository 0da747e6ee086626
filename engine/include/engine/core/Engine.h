#pragma once

#include "engine/core/FrameTasks.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioBackend;
class DisplayObject;
class Juggler;
class RenderBackend;
class RenderSupport;
class Stage;
namespace tweening {
class TweenEngine;
}

/// The running engine: the stage, the root scheduler, the frame tasks and the backends.
/// Logic runs in fixed frames of 1/60 s (`advanceFrame`), drawing in `render`.
/// Input arrives from a backend (or a script) through the queue* calls and is handed on at the
/// start of the next frame. Events on the engine itself: BACK_KEY, ACTIVATE, DEACTIVATE (always
/// delivered, also while stopped) and TILT (data: double, the x tilt in g, once a frame while
/// started). Multi-touch is always on.
class Engine : public EventDispatcher {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr const char* BACK_KEY = "backKey";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* TILT = "tilt";

    /// The stage is as big as the render target. Both backends are required.
    Engine(std::shared_ptr<RenderBackend> render, std::shared_ptr<AudioBackend> audio);
    ~Engine() override;

    /// The engine made last and still alive (nullptr when none).
    static Engine* current();

    Stage& stage() { return *_stage; }
    const std::shared_ptr<Stage>& stagePtr() const { return _stage; }
    Juggler& juggler() { return *_juggler; }
    const std::shared_ptr<Juggler>& jugglerPtr() const { return _juggler; }
    /// The tweening library's clock (curve tweens, line paths), advanced after the root juggler.
    tweening::TweenEngine& tweens() { return *_tweens; }
    FrameTasks& frameTasks() { return _tasks; }
    const std::shared_ptr<RenderBackend>& renderBackend() const { return _render; }
    const std::shared_ptr<AudioBackend>& audioBackend() const { return _audio; }

    /// Puts `root` on the stage (replacing the previous root).
    void setRoot(std::shared_ptr<DisplayObject> root);
    const std::shared_ptr<DisplayObject>& root() const { return _root; }

    void start();
    /// Freezes everything that moves. suspendRendering: render() draws nothing until start();
    /// otherwise the frozen frame keeps being drawn.
    void stop(bool suspendRendering = false);
    bool isStarted() const { return _started; }
    bool isRenderingSuspended() const { return _renderingSuspended; }

    /// One logic frame: the frame tasks (also while stopped), back key and activation events
    /// (also while stopped), then only while started: touches to the stage, the tilt reading,
    /// the root scheduler (1/60 s), the tweening library's clock (1/60 s) and "enterFrame".
    /// Touches queued while stopped are dropped. Time never accumulates while stopped.
    void advanceFrame();
    /// Draws the stage into the render backend; false when rendering is suspended.
    bool render();
    /// Frames advanced so far (stopped or not).
    std::uint64_t frameCount() const { return _frames; }

    /// Input, in stage coordinates; handed on at the start of the next frame.
    void queueTouch(int touchId, TouchPhase phase, float x, float y);
    void queueBackKey();
    void queueActivate();
    void queueDeactivate();
    /// Current tilt in g (-1..1); the latest value wins.
    void setTilt(double tilt) { _tilt = tilt; }
    double tilt() const { return _tilt; }

private:
    struct Input {
        enum class Kind { Touch, BackKey, Activate, Deactivate } kind;
        int touchId = 0;
        TouchPhase phase = TouchPhase::Began;
        float x = 0.f, y = 0.f;
    };

    std::shared_ptr<RenderBackend> _render;
    std::shared_ptr<AudioBackend> _audio;
    std::shared_ptr<Stage> _stage;
    std::shared_ptr<Juggler> _juggler;
    std::unique_ptr<tweening::TweenEngine> _tweens;
    std::unique_ptr<RenderSupport> _support;
    std::shared_ptr<DisplayObject> _root;
    FrameTasks _tasks;
    std::vector<Input> _input;
    std::vector<Input> _handling;
    double _tilt = 0.0;
    bool _started = false;
    bool _renderingSuspended = false;
    std::uint64_t _frames = 0;
};

} // namespace engine
