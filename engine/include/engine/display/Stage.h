#pragma once

#include "engine/display/DisplayObjectContainer.h"
#include "engine/events/Touch.h"

#include <cstdint>
#include <vector>

namespace engine {

/// The root of the display tree: its size (stage coordinates, the game's pixels), its clear
/// colour and the touch processing. Touches outside the stage hit nothing; inside, where no
/// child is hit, the stage itself is the target.
class Stage : public DisplayObjectContainer {
public:
    Stage(float width, float height, std::uint32_t color = 0x000000);

    float stageWidth() const { return _width; }
    float stageHeight() const { return _height; }
    void setStageSize(float width, float height);
    std::uint32_t color() const { return _color; } ///< 0xRRGGBB
    void setColor(std::uint32_t color) { _color = color; }

    /// Feeds one finger's change. Began picks the uppermost visible touchable object under the
    /// point; moved/ended go to the object that finger began on. A "touch" TouchEvent bubbles
    /// from that target. Hover goes to the object under the pointer (and, when that changed,
    /// also to the previous one, so it can see the pointer leave).
    void processTouch(int touchId, TouchPhase phase, Point global);
    /// Ends every finger that is down (e.g. when the app is deactivated), as ended touches.
    void cancelTouches();
    /// Fingers currently down.
    const std::vector<Touch>& activeTouches() const { return _touches; }

    /// Fires "enterFrame" on every node below the stage that listens for it.
    void broadcastEnterFrame(double seconds);

    DisplayObject* hitTest(Point local) override;
    Stage* asStage() override { return this; }

private:
    static constexpr std::size_t kFingersOnStack = 10;
    void dispatchTouch(const Touch& changed, DisplayObject* target, DisplayObject* alsoTo);

    float _width;
    float _height;
    std::uint32_t _color;
    std::vector<Touch> _touches;
    Touch _hover;
    bool _hasHover = false;
};

} // namespace engine
