#include "game/view/game/HudCounter.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/util/MathUtils.h"

#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/text/TextField.h"

namespace {
float units(double v) {
    return static_cast<float>(ModelLocator::scaleValue(v));
}
} // namespace

HudCounter::HudCounter(const Layout& layout) : _layout(layout) {
    setTouchable(false);
    addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) { build(); });
}

void HudCounter::build() {
    if (_text)
        return;
    _icon = std::make_shared<engine::Image>(AssetModel::aManager->getTexture(_layout.icon));
    MathUtils::scaleProportionalByHeight(*_icon, ModelLocator::scaleValue(_layout.iconHeight));
    _icon->setX(units(_layout.iconX));
    _icon->setY(units(_layout.iconY));
    addChild(_icon);
    _text = std::make_shared<engine::TextField>(static_cast<float>(ModelLocator::landscapeWidth) / 2.f,
                                                units(500), _layout.firstText, "_Minecraftia", units(72),
                                                _layout.color);
    _text->setHAlign(engine::HAlign::Left);
    _text->setVAlign(engine::VAlign::Top);
    _text->setTouchable(false);
    _text->setX(_layout.textGap < 0 ? units(_layout.iconX)
                                    : _icon->x() + _icon->width() + units(_layout.textGap));
    _text->setY(_layout.textTop < 0 ? _icon->y() + _icon->height() + units(10) : units(_layout.textTop));
    addChild(_text);
}

void HudCounter::setText(const std::string& text) {
    build();
    _text->setText(text);
}
