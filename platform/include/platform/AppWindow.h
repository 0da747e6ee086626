#pragma once

#include "platform/Signal.h"
#include "platform/WindowButton.h"

#include <engine/display/Stage.h>
#include <engine/events/Touch.h>
#include <engine/geom/Matrix.h>

#include <map>
#include <memory>

namespace engine {
class RenderSupport;
}

namespace platform {

/// The application's outer window: a layer of its own drawn above the engine's surface, with a
/// transparent background, the splash image and the three pause-overlay buttons. Its touches are
/// looked at before the engine's; what it does not take goes on to the engine.
///
/// Lifecycle: start() fires `initialised`; the next tick() fires `applicationComplete`.
/// The program draws layer() after the engine's stage in the same frame (render()), and hands
/// every finger to processTouch() first. Coordinates are window pixels.
class AppWindow {
public:
    AppWindow(float width, float height);

    /// The window's own layer (its stage colour is never drawn: the layer is transparent).
    const std::shared_ptr<engine::Stage>& layer() const { return _layer; }
    void setSize(float width, float height);
    float width() const { return _layer->stageWidth(); }
    float height() const { return _layer->stageHeight(); }

    void start();
    /// Once a frame; fires `applicationComplete` on the first tick after start().
    void tick();
    Signal<> initialised;
    Signal<> applicationComplete;
    bool isComplete() const { return _completeSent; }

    /// The splash picture, shown from the start at the bottom of the layer until removeSplash().
    void setSplash(std::shared_ptr<engine::DisplayObject> splash);
    const std::shared_ptr<engine::DisplayObject>& splash() const { return _splash; }
    void removeSplash();

    const std::shared_ptr<WindowButton>& resumeButton() const { return _resume; }
    const std::shared_ptr<WindowButton>& backToMainButton() const { return _backToMain; }
    const std::shared_ptr<WindowButton>& quitButton() const { return _quit; }
    /// Shows or hides the three buttons together.
    void setButtonsVisible(bool visible);
    /// The pause overlay is up while the resume button is visible.
    bool isOverlayUp() const { return _resume->visible(); }
    /// The window layer's render quality; nothing to change on this platform.
    void setRenderQualityLow() {}

    /// A finger in window pixels. True when the window layer took it (a began on the splash or a
    /// visible button, and every later phase of that finger); false: hand it to the engine.
    bool processTouch(int touchId, engine::TouchPhase phase, engine::Point position);
    /// Draws the layer over what is already in the frame.
    void render(engine::RenderSupport& support, const engine::Matrix& base = {});

private:
    std::shared_ptr<engine::Stage> _layer;
    std::shared_ptr<engine::DisplayObject> _splash;
    std::shared_ptr<WindowButton> _resume;
    std::shared_ptr<WindowButton> _backToMain;
    std::shared_ptr<WindowButton> _quit;
    std::map<int, bool> _fingers; // touch id -> taken by the window layer
    bool _started = false;
    bool _completeSent = false;
};

} // namespace platform
