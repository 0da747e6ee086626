#pragma once

#include "platform/Signal.h"

#include <engine/display/DisplayObjectContainer.h>
#include <engine/display/Quad.h>

#include <memory>
#include <string>

namespace platform {

/// A button of the application window: a framed panel with a label. `clicked` fires when a touch
/// that began on it ends on it.
class WindowButton : public engine::Sprite {
public:
    static constexpr std::uint32_t kFaceColor = 0x14203a;
    static constexpr std::uint32_t kFrameColor = 0x5fd4ff;
    static constexpr std::uint32_t kPressedColor = 0x23406e;

    explicit WindowButton(std::string label, float width = 700.f, float height = 250.f);

    const std::string& label() const { return _label; }
    void setLabel(std::string label);
    /// Size of the panel (not a scale: the frame keeps its thickness).
    void setSize(float width, float height);
    float buttonWidth() const { return _width; }
    float buttonHeight() const { return _height; }
    void setFontSize(float size);
    float fontSize() const { return _fontSize; }

    Signal<> clicked;

private:
    void rebuild();
    void onTouch(engine::Event& event);

    std::string _label;
    float _width;
    float _height;
    float _fontSize = 54.f;
    bool _pressed = false;
    std::shared_ptr<engine::Quad> _frame;
    std::shared_ptr<engine::Quad> _face;
    std::shared_ptr<engine::DisplayObject> _text;
};

} // namespace platform
