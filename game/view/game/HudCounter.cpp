/*
 * Creates an icon and a text child once, whichever comes first: entering the stage, a direct build
 * call or the first setText. The text is placed from the icon's scaled size, so the icon must be
 * made and positioned before it.
 */
#include "game/view/game/HudCounter.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"

#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/text/TextField.h"

HudCounter::HudCounter(const Layout& layout) : _layout(layout) {
    setTouchable(false);
    addEventListener(engine::Event::ADDED_TO_STAGE, [this](engine::Event&) { build(); });
}

void HudCounter::build() {
    // The text doubles as the built mark, so entering the stage again adds no second pair.
    if (_text)
        return;
    _icon = std::make_shared<engine::Image>(AssetModel::aManager->getTexture(_layout.icon));
    MathUtils::scaleProportionalByHeight(*_icon, ModelLocator::scaleValue(_layout.iconHeight));
    _icon->setName("hudIcon");
    _icon->setX(toPx(_layout.iconX));
    _icon->setY(toPx(_layout.iconY));
    addChild(_icon);
    _text =
        std::make_shared<engine::TextField>(static_cast<float>(ModelLocator::landscapeWidth) / 2.f, toPx(500),
                                            _layout.firstText, "_Minecraftia", toPx(72), _layout.color);
    _text->setName("hudDigits");
    _text->setHAlign(engine::HAlign::Left);
    _text->setVAlign(engine::VAlign::Top);
    _text->setTouchable(false);
    // A gap of 0 is not negative: it sets the text flush against the icon's right edge.
    _text->setX(_layout.textGap < 0 ? toPx(_layout.iconX)
                                    : _icon->x() + _icon->width() + toPx(_layout.textGap));
    _text->setY(_layout.textTop < 0 ? _icon->y() + _icon->height() + toPx(10) : toPx(_layout.textTop));
    addChild(_text);
}

void HudCounter::setText(const std::string& text) {
    // Text may arrive before the counter is on stage; without this, _text would still be null.
    build();
    _text->setText(text);
}
