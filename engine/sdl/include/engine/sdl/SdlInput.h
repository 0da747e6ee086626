#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <map>

struct _SDL_Sensor;

namespace engine {

class Engine;
class SdlWindow;

/// Turns SDL events into engine input. State is tracked from the events themselves (events
/// pushed with SDL_PushEvent do not update SDL's own mouse and keyboard state).
/// [X] mouse = touch 0: button down/move/up; moving with no button down = hover
/// [X] fingers = touches 1, 2, ... (in the order they go down)
/// [X] Escape and the Android back key (AC_BACK) = back key
/// [X] focus lost / minimised / background = deactivate; regained / restored = activate
/// [X] Left/Right and A/D = tilt ramping towards -1 / +1 at kTiltRate per second, and back to 0
/// [X] an SDL accelerometer, where there is one, gives the tilt (x acceleration in g)
class SdlInput {
public:
    /// Tilt change per second while a tilt key is held (and back towards 0 once released).
    static constexpr double kTiltRate = 3.0;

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

    double keyTilt() const { return _keyTilt; }

private:
    void setActive(bool active);
    void key(SDL_Keycode code, bool down);

    Engine& _engine;
    const SdlWindow& _window;
    bool _mouseDown = false;
    bool _active = true;
    bool _left = false, _right = false;
    double _keyTilt = 0.0;
    bool _hasSensorReading = false;
    double _sensorTilt = 0.0;
    _SDL_Sensor* _sensor = nullptr;
    std::map<std::int64_t, int> _fingers; ///< SDL finger id -> our touch id
    int _nextFinger = 1;
};

} // namespace engine
