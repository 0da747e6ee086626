/*
 * Stands between the game and the system: it holds the platform state, turns pushed input into
 * signals and reaches the system only through a set of hooks, each of which may be empty. A back
 * key goes to the interceptors first, then to the keyDown listeners, and last to the platform's
 * default action. tick() must run once a frame, because the accelerometer signal is paced by its
 * frame count.
 */
#include "platform/Runtime.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace platform {

Runtime::Hooks Runtime::sdlHooks(SDL_Window* window) {
    Hooks hooks;
    hooks.setIdleMode = [](IdleMode mode) {
        if (mode == IdleMode::KeepAwake)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    };
    hooks.openUrl = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
    // Quitting is posted as an event, so whoever reads the SDL event queue ends the program, not
    // this call.
    hooks.quit = [] {
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    };
    hooks.backKeyDefault = [window] {
        if (window)
            SDL_MinimizeWindow(window);
    };
    return hooks;
}

Runtime::Runtime(Hooks hooks) : _hooks(std::move(hooks)) {}

void Runtime::setIdleMode(IdleMode mode) {
    _idleMode = mode;
    if (_hooks.setIdleMode)
        _hooks.setIdleMode(mode);
}

void Runtime::quit() {
    // The flag lets the hook run once, however often quit() is called.
    if (!_quitRequested && _hooks.quit)
        _hooks.quit();
    _quitRequested = true;
}

void Runtime::setFullScreenSize(int width, int height) {
    _width = std::max(0, width);
    _height = std::max(0, height);
}

std::uint64_t Runtime::addBackKeyInterceptor(Interceptor interceptor, std::weak_ptr<const void> owner) {
    // An expired owner and one never given both lock to null. Comparing ownership with an empty
    // pointer tells them apart: only an owner that once existed can make its interceptor lapse.
    const std::weak_ptr<const void> none;
    const bool hasOwner = owner.owner_before(none) || none.owner_before(owner);
    _interceptors.push_back({++_nextInterceptor, std::make_shared<Interceptor>(std::move(interceptor)),
                             std::move(owner), hasOwner});
    return _nextInterceptor;
}

void Runtime::removeBackKeyInterceptor(std::uint64_t id) {
    std::erase_if(_interceptors, [id](const InterceptorEntry& e) { return e.id == id; });
}

Runtime::BackKeyResult Runtime::pushBackKey() {
    // Overlays drawn on top see the key first, the newest one first.
    std::vector<InterceptorEntry> order(_interceptors.rbegin(), _interceptors.rend());
    for (const auto& entry : order) {
        // Holds the owner for the length of the call, so the interceptor cannot lose it halfway.
        // The loop walks a copy of the list, so interceptors may be added or removed meanwhile.
        std::shared_ptr<const void> keep;
        if (entry.hasOwner && !(keep = entry.owner.lock())) {
            removeBackKeyInterceptor(entry.id);
            continue;
        }
        if ((*entry.fn)())
            return BackKeyResult::TakenByOverlay;
    }
    KeyEvent event(KeyEvent::kBack);
    keyDown.emitUntil([&] { return event.isPropagationStopped(); }, event);
    if (event.isDefaultPrevented())
        return BackKeyResult::Consumed;
    if (_hooks.backKeyDefault) {
        engine::Log::write("platform", "back key left to the platform");
        _hooks.backKeyDefault();
    } else {
        engine::Log::write("platform", "back key left to the platform: nothing to do without a window");
    }
    return BackKeyResult::PassedThrough;
}

void Runtime::pushKey(int keyCode) {
    KeyEvent event(keyCode);
    keyDown.emitUntil([&] { return event.isPropagationStopped(); }, event);
}

void Runtime::setActive(bool active) {
    if (active == _active)
        return;
    _active = active;
    if (active)
        activated.emit();
    else
        deactivated.emit();
}

void Runtime::setTilt(double xG) {
    // An infinite or NaN reading counts as level, so listeners never receive one.
    _tilt = std::isfinite(xG) ? xG : 0.0;
}

void Runtime::tick() {
    ++_frame;
    if (_accelerometerSupported && accelerometerUpdate.size() > 0 && _frame % kAccelerometerFrames == 0)
        accelerometerUpdate.emit(_tilt);
}

bool Runtime::isWebLink(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8))
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t rest;
    if (lower.rfind("https://", 0) == 0)
        rest = 8;
    else if (lower.rfind("http://", 0) == 0)
        rest = 7;
    else
        return false;
    if (url.size() <= rest || url[rest] == '/')
        return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool Runtime::openLink(const std::string& url) {
    if (!isWebLink(url)) {
        engine::Log::write("platform", "web link refused (only http and https links open): \"" + url + "\"");
        return false;
    }
    engine::Log::write("platform", "opening web link " + url);
    // Recorded before the attempt, so a link the system fails to open is listed too. Without a
    // hook the call still returns true.
    _openedLinks.push_back(url);
    if (_hooks.openUrl && !_hooks.openUrl(url)) {
        engine::Log::write("platform",
                           std::string("the system could not open ") + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace platform
