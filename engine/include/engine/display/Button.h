#pragma once

#include "engine/display/DisplayObjectContainer.h"

#include <memory>
#include <string>

namespace engine {

class Image;
class Texture;
class TextField;

/// An image (with an optional text label centred on it) that fires "triggered" (bubbling) when
/// a touch that began on it ends on it. While pressed its contents shrink slightly about their
/// centre (and show the down texture when one is given); dragging the finger well away lets it
/// go without triggering.
class Button : public DisplayObjectContainer {
public:
    explicit Button(std::shared_ptr<Texture> upState, std::string text = {},
                    std::shared_ptr<Texture> downState = {});

    /// The label; made on first use, sized to the image, untouchable, centred both ways.
    TextField& textField();
    void setText(std::string text);
    const std::string& text() const;

    /// A disabled button ignores touches (and lets go of one in progress).
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    float scaleWhenDown() const { return _scaleWhenDown; }
    void setScaleWhenDown(float s) { _scaleWhenDown = s; }
    bool isDown() const { return _down; }

    const std::shared_ptr<Image>& image() const { return _image; }
    void setUpState(std::shared_ptr<Texture> texture);
    void setDownState(std::shared_ptr<Texture> texture) { _downState = std::move(texture); }

    /// How far (points) a pressed finger may stray outside the button before it lets go.
    static constexpr float kMaxDragDistance = 50.f;

private:
    void onTouch(Event& event);
    void press();
    void release();

    std::shared_ptr<Sprite> _contents;
    std::shared_ptr<Image> _image;
    std::shared_ptr<TextField> _label;
    std::shared_ptr<Texture> _upState;
    std::shared_ptr<Texture> _downState;
    std::string _noText;
    float _scaleWhenDown = 0.9f;
    bool _enabled = true;
    bool _down = false;
    int _touchId = -1;
};

} // namespace engine
