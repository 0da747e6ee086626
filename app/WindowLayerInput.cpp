/*
 * Drains SDL's event queue and turns left-button and finger events into stage-coordinate touches
 * that a callback sees before the engine's input does. Each event passes through handle:
 * layerTakes converts it and offers it to the callback, and only a refusal sends the same event on
 * to the engine. The one state kept between events is whether the left button is down, which tells
 * a drag from a hover.
 */
#include "WindowLayerInput.h"

#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlWindow.h"

namespace app {

namespace {
/// The layer's own ids: the mouse is 0, a finger 1 and up (they never meet the engine's ids).
int fingerId(SDL_FingerID id) {
    // The unsigned modulo keeps the result between 1 and 0x3FFFFFFF, so a 64-bit id fits an int
    // and cannot become the mouse's 0.
    return 1 + static_cast<int>(static_cast<Uint64>(id) % 0x3FFFFFFF);
}
} // namespace

WindowLayerInput::WindowLayerInput(engine::SdlInput& input, const engine::SdlWindow& window, Layer layer)
    : _input(input), _window(window), _layer(std::move(layer)) {}

bool WindowLayerInput::poll() {
    bool running = true;
    SDL_Event event;
    // handle stands first in the && so that events queued behind a quit are still handled.
    while (SDL_PollEvent(&event))
        running = handle(event) && running;
    return running;
}

bool WindowLayerInput::handle(const SDL_Event& event) {
    if (layerTakes(event))
        return true;
    return _input.handle(event);
}

bool WindowLayerInput::layerTakes(const SDL_Event& e) {
    using engine::TouchPhase;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL can also report a finger as a mouse; skipping that copy keeps one touch from being
        // offered twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
            return false;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (down == _mouseDown)
            return false; // a repeat: the engine's input ignores it as well
        // Set before the layer is asked, so it follows the button even when the layer refuses.
        _mouseDown = down;
        const engine::Point p = _window.windowToScreen(float(e.button.x), float(e.button.y));
        return _layer(0, down ? TouchPhase::Began : TouchPhase::Ended, p);
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            return false;
        const engine::Point p = _window.windowToScreen(float(e.motion.x), float(e.motion.y));
        return _layer(0, _mouseDown ? TouchPhase::Moved : TouchPhase::Hover, p);
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID)
            return false;
        const engine::Point p = _window.normalizedToScreen(e.tfinger.x, e.tfinger.y);
        const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
        return _layer(fingerId(e.tfinger.fingerId), phase, p);
    }
    default:
        return false;
    }
}

} // namespace app
