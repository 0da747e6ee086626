/*
 * Turns SDL events into touches, activation changes, back-key presses and a tilt value for the
 * engine. poll drains the event queue through handle, which queues touches in screen coordinates
 * as they come, while held tilt keys and the latest accelerometer reading are only stored. advance
 * then steps the key tilt, picks between the two sources and passes the result to the engine.
 * Space and the right mouse button share one simulated second finger, whose lift may be held over
 * from handle to a later advance, so poll has to come before advance in each frame.
 */
#include "engine/sdl/SdlInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

SdlInput::SdlInput(Engine& engine, const SdlWindow& window) : _engine(engine), _window(window) {
    // The sensor subsystem must be up before construction; otherwise no accelerometer is opened
    // and tilt comes from the keys alone.
    if (!SDL_WasInit(SDL_INIT_SENSOR))
        return;
    // The first accelerometer that opens is kept; one that fails to open leaves the search going.
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            _sensor = SDL_SensorOpen(i);
            if (_sensor) {
                Log::write(std::string("input: tilt from the accelerometer '") + SDL_SensorGetName(_sensor) +
                           "'");
                break;
            }
        }
    }
}

SdlInput::~SdlInput() {
    if (_sensor)
        SDL_SensorClose(_sensor);
}

bool SdlInput::poll() {
    SDL_Event e;
    bool running = true;
    // handle is called before running is tested, so events queued behind a quit are still handled,
    // and a later event cannot turn the false back to true.
    while (SDL_PollEvent(&e))
        running = handle(e) && running;
    return running;
}

void SdlInput::setActive(bool active) {
    // Losing focus and being minimized may both report the same change; only the first reaches the
    // engine.
    if (active == _active)
        return;
    _active = active;
    if (active) {
        _engine.queueActivate();
    } else {
        _tiltKeys.release(); // a key released while away never reports its release
        secondFinger(false);
        _engine.queueDeactivate();
    }
}

void SdlInput::key(SDL_Keycode code, bool down) {
    switch (code) {
    case SDLK_LEFT:
    case SDLK_a:
        _tiltKeys.setLeft(down);
        break;
    case SDLK_RIGHT:
    case SDLK_d:
        _tiltKeys.setRight(down);
        break;
    case SDLK_SPACE:
        secondFinger(down);
        break;
    default:
        break;
    }
}

void SdlInput::secondFinger(bool down) {
    if (down == _secondDown)
        return; // key repeats, or the key and the button together: one finger
    _secondDown = down;
    if (down) {
        // The position is fixed at the press and used again for the lift, so pointer movement in
        // between does not move this finger.
        _secondAt = _spot ? _spot(_pointer) : _pointer;
        _secondWentDownNow = true;
        _secondLiftPending = false;
        _engine.queueTouch(kSecondFinger, TouchPhase::Began, _secondAt.x, _secondAt.y);
    } else if (_secondWentDownNow) {
        _secondLiftPending = true; // down and up in one frame: up in the next, as a tap is
    } else {
        _engine.queueTouch(kSecondFinger, TouchPhase::Ended, _secondAt.x, _secondAt.y);
    }
}

bool SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        return false;
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports a real finger as a mouse; the finger events below already cover it, so
        // it would count twice.
        if (e.button.which == SDL_TOUCH_MOUSEID)
            break;
        // Stored before secondFinger, which reads it to place the touch.
        _pointer = _window.windowToScreen(float(e.button.x), float(e.button.y));
        if (e.button.button == SDL_BUTTON_RIGHT)
            secondFinger(true);
        if (e.button.button != SDL_BUTTON_LEFT)
            break;
        if (!_mouseDown) {
            _mouseDown = true;
            const Point p = _window.windowToScreen(float(e.button.x), float(e.button.y));
            _engine.queueTouch(kMouseTouchId, TouchPhase::Began, p.x, p.y);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID)
            break;
        if (e.button.button == SDL_BUTTON_RIGHT)
            secondFinger(false);
        if (e.button.button != SDL_BUTTON_LEFT)
            break;
        if (_mouseDown) {
            _mouseDown = false;
            const Point p = _window.windowToScreen(float(e.button.x), float(e.button.y));
            _engine.queueTouch(kMouseTouchId, TouchPhase::Ended, p.x, p.y);
        }
        break;
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            break;
        const Point p = _window.windowToScreen(float(e.motion.x), float(e.motion.y));
        _pointer = p;
        _engine.queueTouch(kMouseTouchId, _mouseDown ? TouchPhase::Moved : TouchPhase::Hover, p.x, p.y);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID)
            break;
        const Point p = _window.normalizedToScreen(e.tfinger.x, e.tfinger.y);
        // SDL's finger ids are mapped to small numbers counted from 1. With two fingers down as 1
        // and 2, lifting the first leaves the other as 2 and the next becomes 3; numbering
        // restarts once all are up.
        auto it = _fingers.find(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) {
            if (it != _fingers.end())
                break;
            const int id = _nextFinger++;
            _fingers[e.tfinger.fingerId] = id;
            _engine.queueTouch(id, TouchPhase::Began, p.x, p.y);
        } else if (it != _fingers.end()) {
            // Copied out first, since erasing invalidates the iterator.
            const int id = it->second;
            if (e.type == SDL_FINGERUP)
                _fingers.erase(it);
            _engine.queueTouch(id, e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, p.x, p.y);
        }
        if (_fingers.empty())
            _nextFinger = 1;
        break;
    }
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
            if (!e.key.repeat)
                _engine.queueBackKey();
        } else {
            key(e.key.keysym.sym, true);
        }
        break;
    case SDL_KEYUP:
        key(e.key.keysym.sym, false);
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            setActive(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            setActive(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            setActive(true);
            _repaint = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            _repaint = true;
            break;
        default:
            break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        setActive(false);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        setActive(true);
        break;
    case SDL_SENSORUPDATE:
        // Events carry an instance id, not the device index used for opening.
        if (_sensor && e.sensor.which == SDL_SensorGetInstanceID(_sensor)) {
            _hasSensorReading = true;
            // SDL reports m/s², so 4.9 along the x axis gives about 0.5, and anything beyond 1 g
            // is cut to 1.
            _sensorTilt = std::clamp(double(e.sensor.data[0]) / SDL_STANDARD_GRAVITY, -1.0, 1.0);
        }
        break;
    default:
        break;
    }
    return true;
}

void SdlInput::advance(double seconds) {
    // After a press and release within one poll, the first advance only clears the went-down flag;
    // the second sends the lift.
    if (_secondLiftPending && !_secondWentDownNow) {
        _secondLiftPending = false;
        _engine.queueTouch(kSecondFinger, TouchPhase::Ended, _secondAt.x, _secondAt.y);
    }
    _secondWentDownNow = false;
    _tiltKeys.advance(seconds);
    // Keys win while they are in use; otherwise the accelerometer, where there is one.
    _engine.setTilt(_tiltKeys.inUse() || !_hasSensorReading ? _tiltKeys.reading() : _sensorTilt);
}

} // namespace engine
