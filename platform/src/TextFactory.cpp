#include "platform/TextFactory.h"

#include <engine/display/DisplayObject.h>
#include <engine/text/TextField.h>

namespace platform {

namespace {

std::shared_ptr<engine::DisplayObject> makeTextField(const TextSpec& spec) {
    auto field = std::make_shared<engine::TextField>(spec.width, spec.height, spec.text, TextFactory::kFontName,
                                                     spec.fontSize, spec.color);
    field->setWordWrap(false);
    field->setAutoScale(true);
    field->setVAlign(engine::VAlign::Center);
    field->setHAlign(spec.align == TextSpec::Align::Left    ? engine::HAlign::Left
                     : spec.align == TextSpec::Align::Right ? engine::HAlign::Right
                                                            : engine::HAlign::Center);
    return field;
}

TextFactory::Maker& maker() {
    static TextFactory::Maker s_maker = makeTextField;
    return s_maker;
}

} // namespace

void TextFactory::setMaker(Maker m) { maker() = m ? std::move(m) : Maker(makeTextField); }

std::shared_ptr<engine::DisplayObject> TextFactory::make(const TextSpec& spec) {
    auto text = maker()(spec);
    if (text)
        text->setTouchable(false);
    return text;
}

} // namespace platform
