#pragma once

#include "platform/KeyEvent.h"
#include "platform/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace platform {

/// The application runtime as the game sees it: idle mode, quitting, the full-screen size, keys with
/// consume or pass-through, activation, the accelerometer and web links. The program's event loop
/// feeds it (pushBackKey, setActive, setTilt, setFullScreenSize) and calls tick() once per frame;
/// what it does to the machine goes through Hooks (SDL in a window, nothing when headless).
class Runtime {
public:
    enum class IdleMode { Normal, KeepAwake };
    enum class BackKeyResult { TakenByOverlay, Consumed, PassedThrough };
    /// One accelerometer reading goes out every this many frames while anyone listens (30 a second).
    static constexpr int kAccelerometerFrames = 2;

    struct Hooks {
        std::function<void(IdleMode)> setIdleMode;
        std::function<bool(const std::string& url)> openUrl; ///< false: the system refused
        std::function<void()> quit;
        std::function<void()> backKeyDefault; ///< what the platform does with an unconsumed back key
    };
    /// Hooks for a window build: screen saver, SDL_OpenURL, an SDL quit event, and an unconsumed back
    /// key minimising `window` (the desktop's way of sending the game to the background).
    static Hooks sdlHooks(SDL_Window* window);

    explicit Runtime(Hooks hooks = {});

    void setIdleMode(IdleMode mode);
    IdleMode idleMode() const { return _idleMode; }

    /// Asks the program to end; the loop reads quitRequested().
    void quit();
    bool quitRequested() const { return _quitRequested; }

    /// The screen's size in pixels, as the program's window reports it.
    void setFullScreenSize(int width, int height);
    int fullScreenWidth() const { return _width; }
    int fullScreenHeight() const { return _height; }

    /// The back key: first offered to the overlays on top (newest first), then to `keyDown`; an
    /// unconsumed one goes to the platform's default.
    BackKeyResult pushBackKey();
    /// Any other key: `keyDown` only.
    void pushKey(int keyCode);
    using Interceptor = std::function<bool()>; ///< true: the key was taken
    std::uint64_t addBackKeyInterceptor(Interceptor interceptor, std::weak_ptr<const void> owner = {});
    void removeBackKeyInterceptor(std::uint64_t id);
    Signal<KeyEvent&> keyDown;

    /// Window focus or minimising: sends `activated` or `deactivated` when the state changes.
    void setActive(bool active);
    bool isActive() const { return _active; }
    Signal<> activated;
    Signal<> deactivated;

    /// The x acceleration in g (tilt keys or a real sensor); non-finite readings count as 0.
    void setTilt(double xG);
    double accelerometerX() const { return _tilt; }
    bool isAccelerometerSupported() const { return _accelerometerSupported; }
    void setAccelerometerSupported(bool supported) { _accelerometerSupported = supported; }
    Signal<double> accelerometerUpdate;

    /// Whether the game is played on a touch screen. The desktop program asks SDL for a touch
    /// device once at start; a headless run, and a runtime made by hand, have none. Where there
    /// is none, the game also names the mouse and keys that stand in for the fingers.
    bool hasTouchScreen() const { return _touchScreen; }
    void setTouchScreen(bool touchScreen) { _touchScreen = touchScreen; }

    /// Opens an http or https link (logged); anything else is refused (logged). True when opened.
    bool openLink(const std::string& url);
    const std::vector<std::string>& openedLinks() const { return _openedLinks; }
    static bool isWebLink(const std::string& url);

    /// One frame: accelerometer readings.
    void tick();

private:
    struct InterceptorEntry {
        std::uint64_t id;
        std::shared_ptr<Interceptor> fn;
        std::weak_ptr<const void> owner;
        bool hasOwner;
    };
    Hooks _hooks;
    IdleMode _idleMode = IdleMode::Normal;
    bool _quitRequested = false;
    int _width = 0;
    int _height = 0;
    bool _active = true;
    double _tilt = 0.0;
    bool _accelerometerSupported = true;
    bool _touchScreen = false;
    std::uint64_t _frame = 0;
    std::uint64_t _nextInterceptor = 0;
    std::vector<InterceptorEntry> _interceptors;
    std::vector<std::string> _openedLinks;
};

} // namespace platform
