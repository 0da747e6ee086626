#include "engine/core/Engine.h"

#include "engine/animation/Juggler.h"
#include "engine/display/Stage.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSupport.h"
#include "engine/tweening/TweenEngine.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {
// Every engine alive, oldest first: the newest one is current, and when it goes the one made
// before it (still alive) is current again.
std::vector<Engine*>& aliveEngines() {
    static std::vector<Engine*> s_alive;
    return s_alive;
}
} // namespace

Engine::Engine(std::shared_ptr<RenderBackend> render, std::shared_ptr<AudioBackend> audio)
    : _render(std::move(render)), _audio(std::move(audio)) {
    if (!_render || !_audio)
        throw std::invalid_argument("Engine: a render and an audio backend are required");
    _stage = std::make_shared<Stage>(float(_render->width()), float(_render->height()));
    _juggler = std::make_shared<Juggler>();
    _tweens = std::make_unique<tweening::TweenEngine>();
    _support = std::make_unique<RenderSupport>(*_render);
    // Room for a frame's input (fingers, keys) in both lists they are swapped between: a tap in
    // play queues nothing new on the heap.
    constexpr std::size_t kInputRoom = 64;
    _input.reserve(kInputRoom);
    _handling.reserve(kInputRoom);
    aliveEngines().push_back(this);
}

Engine::~Engine() {
    if (_root)
        _root->removeFromParent();
    auto& alive = aliveEngines();
    alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
}

Engine* Engine::current() {
    return aliveEngines().empty() ? nullptr : aliveEngines().back();
}

void Engine::setRoot(std::shared_ptr<DisplayObject> root) {
    if (_root)
        _root->removeFromParent();
    _root = std::move(root);
    if (_root)
        _stage->addChild(_root);
}

void Engine::start() {
    _started = true;
    _renderingSuspended = false;
}

void Engine::stop(bool suspendRendering) {
    _started = false;
    _renderingSuspended = suspendRendering;
}

void Engine::queueTouch(int touchId, TouchPhase phase, float x, float y) {
    _input.push_back(Input{Input::Kind::Touch, touchId, phase, x, y});
}
void Engine::queueBackKey() {
    _input.push_back(Input{Input::Kind::BackKey});
}
void Engine::queueActivate() {
    _input.push_back(Input{Input::Kind::Activate});
}
void Engine::queueDeactivate() {
    _input.push_back(Input{Input::Kind::Deactivate});
}

void Engine::advanceFrame() {
    ++_frames;
    _tasks.run();

    _handling.clear();
    _handling.swap(_input); // input queued by handlers waits for the next frame
    for (const Input& in : _handling) {
        switch (in.kind) {
        case Input::Kind::Touch:
            // A listener may have stopped the engine: later touches of this frame are dropped too.
            if (_started)
                _stage->processTouch(in.touchId, in.phase, Point(in.x, in.y));
            break;
        case Input::Kind::BackKey:
            dispatchEventWith(BACK_KEY);
            break;
        case Input::Kind::Activate:
            dispatchEventWith(ACTIVATE);
            break;
        case Input::Kind::Deactivate:
            dispatchEventWith(DEACTIVATE);
            break;
        }
    }
    _handling.clear();
    if (!_started)
        return;

    dispatchEventWith(TILT, false, _tilt);
    _juggler->advanceTime(kFrameSeconds);
    if (_started)
        _tweens->advance(kFrameSeconds); // a juggler callback may have stopped the engine
    if (_started)
        _stage->broadcastEnterFrame(kFrameSeconds);
}

bool Engine::render() {
    if (_renderingSuspended)
        return false;
    _support->renderFrame(*_stage);
    return true;
}

} // namespace engine
