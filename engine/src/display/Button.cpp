/*
 * Turns touches on an image with an optional label into a TRIGGERED event. The constructor nests
 * the image in a sprite, where the label joins it, so a press can scale both together. onTouch()
 * switches between up and down: a Began touch calls press(), and release() follows when that
 * finger lifts or drags too far. _touchId names the finger that owns the press, and other fingers
 * are ignored until it is released.
 */
#include "engine/display/Button.h"

#include "engine/display/Image.h"
#include "engine/events/TouchEvent.h"
#include "engine/render/Texture.h"
#include "engine/text/TextField.h"

#include <stdexcept>

namespace engine {

Button::Button(std::shared_ptr<Texture> upState, std::string text, std::shared_ptr<Texture> downState)
    : _contents(std::make_shared<Sprite>()), _upState(std::move(upState)), _downState(std::move(downState)) {
    if (!_upState) {
        throw std::invalid_argument("Button: no up-state texture");
    }
    _image = std::make_shared<Image>(_upState);
    _contents->addChild(_image);
    addChild(_contents);
    if (!text.empty()) {
        setText(std::move(text));
    }
    // The listener lives in this object's own list, so `this` cannot outlive it.
    addEventListener(TouchEvent::TOUCH, [this](Event& e) { onTouch(e); });
}

TextField& Button::textField() {
    if (!_label) {
        // The label is made on first use at the image's current size, and is untouchable so that
        // hit tests pass through it to the image.
        _label = std::make_shared<TextField>(_image->quadWidth(), _image->quadHeight());
        _label->setTouchable(false);
        _contents->addChild(_label);
    }
    return *_label;
}

void Button::setText(std::string text) {
    textField().setText(std::move(text));
}

const std::string& Button::text() const {
    return _label ? _label->text() : _noText;
}

void Button::setEnabled(bool enabled) {
    _enabled = enabled;
    // Disabling during a press has to release here: onTouch() ignores everything while disabled,
    // so the button would stay down.
    if (!enabled) {
        release();
    }
}

void Button::setUpState(std::shared_ptr<Texture> texture) {
    if (!texture) {
        throw std::invalid_argument("Button::setUpState: no texture");
    }
    _upState = std::move(texture);
    // While the down texture shows, the new one is only stored; release() puts it on the image.
    if (!_down || !_downState) {
        _image->setTexture(_upState);
    }
}

void Button::press() {
    _down = true;
    const float w = _image->quadWidth();
    const float h = _image->quadHeight();
    _contents->setScale(_scaleWhenDown);
    // Shifts the scaled contents so that their centre stays put: at scale 0.9 and width 100, x
    // becomes 0.1 * 100 * 0.5 = 5.
    _contents->setX((1.f - _scaleWhenDown) * w * 0.5f);
    _contents->setY((1.f - _scaleWhenDown) * h * 0.5f);
    if (_downState) {
        _image->setTexture(_downState);
    }
}

void Button::release() {
    _down = false;
    _touchId = -1;
    _contents->setScale(1.f);
    _contents->setX(0.f);
    _contents->setY(0.f);
    if (!_image->isDisposed()) {
        _image->setTexture(_upState);
    }
}

void Button::onTouch(Event& event) {
    if (!_enabled || isDisposed()) {
        return;
    }
    const auto& te = static_cast<const TouchEvent&>(event);
    const Rect area{0.f, 0.f, _image->quadWidth(), _image->quadHeight()};
    if (!_down) {
        if (const Touch* t = te.getTouch(this, TouchPhase::Began)) {
            _touchId = t->id;
            press();
        }
        return;
    }
    for (const Touch& t : te.touches()) {
        if (t.id != _touchId || !t.isTouching(this)) {
            continue;
        }
        const Point p = t.getLocation(this);
        if (t.phase == TouchPhase::Moved) {
            if (p.x < area.x - kMaxDragDistance || p.y < area.y - kMaxDragDistance ||
                p.x > area.right() + kMaxDragDistance || p.y > area.bottom() + kMaxDragDistance) {
                release();
            }
        } else if (t.phase == TouchPhase::Ended) {
            // Releasing comes before the event, so a TRIGGERED listener finds the button up again.
            release();
            if (area.contains(p)) {
                dispatchEventWith(Event::TRIGGERED, true);
            }
        }
        return;
    }
}

} // namespace engine
