/*
 * Keeps the window's own layer, a splash below three buttons, on a stage separate from the game's.
 * Startup is announced in two steps: start() emits initialised, and the first tick() after it
 * emits applicationComplete. processTouch() tells the caller whether the layer took a touch, so
 * that the rest can go elsewhere.
 */
#include "platform/AppWindow.h"

#include <engine/render/RenderSupport.h>

namespace platform {

AppWindow::AppWindow(float width, float height)
    : _layer(std::make_shared<engine::Stage>(width, height, 0x000000)) {
    _resume = std::make_shared<WindowButton>("RESUME");
    _backToMain = std::make_shared<WindowButton>("MAIN MENU");
    _quit = std::make_shared<WindowButton>("QUIT");
    for (const auto& b : {_resume, _backToMain, _quit}) {
        b->setVisible(false);
        _layer->addChild(b);
    }
}

void AppWindow::setSize(float width, float height) {
    _layer->setStageSize(width, height);
}

void AppWindow::start() {
    if (_started)
        return;
    _started = true;
    initialised.emit();
}

void AppWindow::tick() {
    if (_started && !_completeSent) {
        // Set before the emit, so a listener that calls tick() again cannot trigger a second one.
        _completeSent = true;
        applicationComplete.emit();
    }
}

void AppWindow::setSplash(std::shared_ptr<engine::DisplayObject> splash) {
    removeSplash();
    _splash = std::move(splash);
    if (_splash)
        _layer->addChildAt(_splash, 0); // below the buttons
}

void AppWindow::removeSplash() {
    if (_splash)
        _splash->removeFromParent(true);
    _splash.reset();
}

void AppWindow::setButtonsVisible(bool visible) {
    for (const auto& b : {_resume, _backToMain, _quit})
        b->setVisible(visible);
}

bool AppWindow::processTouch(int touchId, engine::TouchPhase phase, engine::Point position) {
    bool taken;
    if (phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Hover) {
        engine::DisplayObject* hit = _layer->hitTest(position);
        // A hit on the stage itself is empty space and does not count as taken.
        taken = hit && hit != _layer.get();
        // The answer at Began holds for the whole touch: a finger that starts outside and slides
        // onto a button stays untaken, and one that starts on a button still delivers its Ended
        // there after sliding off. Hover is tested afresh each time and not remembered.
        if (phase == engine::TouchPhase::Began)
            _fingers[touchId] = taken;
    } else {
        auto it = _fingers.find(touchId);
        // A touch whose Began was not seen here counts as not taken.
        taken = it != _fingers.end() && it->second;
        if (phase == engine::TouchPhase::Ended && it != _fingers.end())
            _fingers.erase(it);
    }
    if (taken)
        _layer->processTouch(touchId, phase, position);
    return taken;
}

void AppWindow::render(engine::RenderSupport& support, const engine::Matrix& base) {
    support.renderTree(*_layer, base);
}

} // namespace platform
