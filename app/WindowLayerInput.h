#pragma once

#include "engine/events/Touch.h"
#include "engine/geom/Point.h"

#include <SDL_events.h>

#include <functional>

namespace engine {
class SdlInput;
class SdlWindow;
} // namespace engine

namespace app {

/// The window's events, with its touches looked at first by the game's window layer (splash,
/// pause buttons): a finger the layer takes goes no further, every other event goes on to the
/// engine's input. The layer keeps taking a finger it took when it went down, whatever it does.
class WindowLayerInput {
public:
    /// True when the layer took the finger (stage coordinates).
    using Layer = std::function<bool(int touchId, engine::TouchPhase phase, engine::Point position)>;

    WindowLayerInput(engine::SdlInput& input, const engine::SdlWindow& window, Layer layer);

    /// Handles every pending SDL event; false once the window was asked to close.
    bool poll();
    /// Handles one event; false for a quit request.
    bool handle(const SDL_Event& event);

private:
    bool layerTakes(const SDL_Event& event);

    engine::SdlInput& _input;
    const engine::SdlWindow& _window;
    Layer _layer;
    bool _mouseDown = false;
};

} // namespace app
