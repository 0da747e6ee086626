#pragma once

#include "engine/sdl/TiltKeys.h"

#include <SDL_events.h>

#include "engine/geom/Point.h"

#include <cstdint>
#include <functional>
#include <map>

struct _SDL_Sensor;

namespace engine {

class Engine;
class SdlWindow;

/// Turns SDL events into engine input. State is tracked from the events themselves (events
/// pushed with SDL_PushEvent do not update SDL's own mouse and keyboard state).
/// [X] mouse = touch kMouseTouchId (0): button down/move/up; moving with no button down = hover
/// [X] fingers = touches 1, 2, ... (in the order they go down)
/// [X] Space or the right button = a second finger (touch kSecondFinger): down while held, up
///     when let go, where the spot function puts it (by default under the pointer)
/// [X] Escape and the Android back key (AC_BACK) = back key
/// [X] focus lost / minimised / background = deactivate; regained / restored = activate
/// [X] Left/Right and A/D = a phone tilted left / right (TiltKeys: the reading a phone gives)
/// [X] an SDL accelerometer, where there is one, gives the tilt (x acceleration in g)
/// [X] exposed, resized, shown or restored = the window's picture must be drawn again (takeRepaint)
class SdlInput {
public:
    /// The touch id of the desktop's second finger.
    static constexpr int kSecondFinger = 1000;
    /// Where the second finger goes down, given the pointer (stage coordinates).
    using Spot = std::function<Point(Point pointer)>;
    SdlInput(Engine& engine, const SdlWindow& window);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Handles every pending SDL event; false once the window was asked to close.
    bool poll();
    /// Handles one event (also used by tests); false for a quit request.
    bool handle(const SDL_Event& event);
    /// Moves the key tilt one logic frame on and hands the tilt to the engine.
    void advance(double seconds);

    double keyTilt() const { return _tiltKeys.reading(); }
    /// True once after the window system lost or stretched the window's picture (the window was
    /// uncovered, resized, shown or restored): the last frame must be drawn and presented again,
    /// even while the game is stopped and draws nothing of its own.
    bool takeRepaint() {
        const bool due = _repaint;
        _repaint = false;
        return due;
    }
    void setSecondFingerSpot(Spot spot) { _spot = std::move(spot); }

private:
    void setActive(bool active);
    void key(SDL_Keycode code, bool down);
    void secondFinger(bool down);

    Engine& _engine;
    const SdlWindow& _window;
    bool _mouseDown = false;
    bool _active = true;
    bool _repaint = false;
    TiltKeys _tiltKeys;
    Spot _spot;
    Point _pointer;
    bool _secondDown = false;        ///< the second finger is on the screen
    bool _secondWentDownNow = false; ///< ... since the last frame: its lift waits a frame
    bool _secondLiftPending = false;
    Point _secondAt;
    bool _hasSensorReading = false;
    double _sensorTilt = 0.0;
    _SDL_Sensor* _sensor = nullptr;
    std::map<std::int64_t, int> _fingers; ///< SDL finger id -> our touch id
    int _nextFinger = 1;
};

} // namespace engine
