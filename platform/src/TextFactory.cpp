#include "platform/TextFactory.h"

#include <engine/display/DisplayObject.h>

namespace platform {

namespace {
TextFactory::Maker& maker() {
    static TextFactory::Maker s_maker;
    return s_maker;
}
} // namespace

void TextFactory::setMaker(Maker m) { maker() = std::move(m); }

bool TextFactory::hasMaker() { return static_cast<bool>(maker()); }

std::shared_ptr<engine::DisplayObject> TextFactory::make(const TextSpec& spec) {
    if (!maker())
        return nullptr;
    auto text = maker()(spec);
    if (text)
        text->setTouchable(false);
    return text;
}

} // namespace platform
