/*
 * Draws a push button from a frame quad, a smaller face quad above it and a text on top. The
 * setters store their value and call rebuild, which lays everything out again from the fields.
 * onTouch keeps _pressed and the face colour together and reports a click when the touch ends
 * inside the button.
 */
#include "platform/WindowButton.h"

#include "platform/TextFactory.h"

#include <engine/events/TouchEvent.h>

#include <algorithm>

namespace platform {

namespace {
constexpr float kFrameRatio = 0.04f; // frame thickness against the panel's height
}

WindowButton::WindowButton(std::string label, float width, float height)
    : _label(std::move(label)), _width(width), _height(height) {
    // The name is taken from the first label only; setLabel leaves it unchanged.
    setName(_label);
    _frame = std::make_shared<engine::Quad>(width, height, kFrameColor);
    _face = std::make_shared<engine::Quad>(width, height, kFaceColor);
    addChild(_frame);
    addChild(_face);
    addEventListener(engine::TouchEvent::TOUCH, [this](engine::Event& e) { onTouch(e); });
    rebuild();
}

void WindowButton::setLabel(std::string label) {
    _label = std::move(label);
    rebuild();
}

void WindowButton::setSize(float width, float height) {
    _width = std::max(0.f, width);
    _height = std::max(0.f, height);
    rebuild();
}

void WindowButton::setFontSize(float size) {
    _fontSize = size;
    rebuild();
}

void WindowButton::rebuild() {
    // A height of 100 gives a border of 4 and a face 92 high; below a height of 50 the minimum of
    // 2 applies.
    const float border = std::max(2.f, _height * kFrameRatio);
    _frame->setQuadSize(_width, _height);
    _face->setQuadSize(std::max(0.f, _width - 2 * border), std::max(0.f, _height - 2 * border));
    _face->setX(border);
    _face->setY(border);
    // Chosen from _pressed, so a label or size changed during a press keeps the pressed look.
    _face->setColor(_pressed ? kPressedColor : kFaceColor);
    // The old text has to go first, or each rebuild would stack another one over it.
    if (_text)
        removeChild(_text.get(), true);
    _text = TextFactory::make({_label, _width, _height, _fontSize, 0xFFFFFF, TextSpec::Align::Center});
    if (_text)
        addChild(_text);
}

void WindowButton::onTouch(engine::Event& event) {
    auto& te = static_cast<engine::TouchEvent&>(event);
    if (te.getTouch(this, engine::TouchPhase::Began)) {
        _pressed = true;
        _face->setColor(kPressedColor);
    }
    if (const engine::Touch* t = te.getTouch(this, engine::TouchPhase::Ended)) {
        _pressed = false;
        _face->setColor(kFaceColor);
        // Measured in the button's own coordinates. A touch released outside ends the press
        // without a click, which lets the player back out.
        const engine::Point p = t->getLocation(this);
        if (p.x >= 0.f && p.y >= 0.f && p.x <= _width && p.y <= _height) {
            // The listeners may hide or drop this button: keep it alive while they run.
            auto self = shared_from_this();
            clicked.emit();
            dispatchEventWith(engine::Event::TRIGGERED, true);
        }
    }
}

} // namespace platform
