/*
 * Makes the program's text objects through one exchangeable function, so that the callers of make
 * depend on DisplayObject and not on a font or field class. The maker is shared by the whole
 * process, and a change made by setMaker affects later calls only.
 */
#include "platform/TextFactory.h"

#include <engine/display/DisplayObject.h>
#include <engine/text/TextField.h>

namespace platform {

namespace {

std::shared_ptr<engine::DisplayObject> makeTextField(const TextSpec& wanted) {
    auto field = std::make_shared<engine::TextField>(wanted.width, wanted.height, wanted.text,
                                                     TextFactory::kFontName, wanted.fontSize, wanted.color);
    field->setWordWrap(false);
    field->setAutoScale(true);
    field->setVAlign(engine::VAlign::Center);
    field->setHAlign(wanted.align == TextSpec::Align::Left    ? engine::HAlign::Left
                     : wanted.align == TextSpec::Align::Right ? engine::HAlign::Right
                                                              : engine::HAlign::Center);
    return field;
}

TextFactory::Maker& maker() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static TextFactory::Maker s_maker = makeTextField;
    return s_maker;
}

} // namespace

void TextFactory::setMaker(Maker m) {
    // An empty function brings the built-in maker back, so make always has something to call.
    maker() = m ? std::move(m) : Maker(makeTextField);
}

std::shared_ptr<engine::DisplayObject> TextFactory::make(const TextSpec& wanted) {
    auto text = maker()(wanted);
    // Set here for every maker's result, so a replacement need not do it; a null result is passed
    // on to the caller.
    if (text)
        text->setTouchable(false);
    return text;
}

} // namespace platform
