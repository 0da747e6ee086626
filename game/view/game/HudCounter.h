#pragma once

#include "engine/display/DisplayObjectContainer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Image;
class TextField;
} // namespace engine

/// What the four HUD counters share: an icon and one "_Minecraftia" text at 72 units, built
/// when first added to the display, never taking touches.
class HudCounter : public engine::Sprite {
public:
    struct Layout {
        const char* icon;
        double iconHeight;
        double iconX, iconY;
        std::uint32_t color;
        double textGap; ///< text left edge: this far right of the icon (< 0: at iconX)
        double textTop; ///< < 0: 10 units below the icon's bottom edge
        const char* firstText;
    };
    explicit HudCounter(const Layout& layout);

    /// Builds the icon and the text now (the game root adds the counters once the art is there).
    void build();
    std::shared_ptr<engine::TextField> text() const { return _text; }

protected:
    void setText(const std::string& text);

private:
    Layout _layout;
    std::shared_ptr<engine::Image> _icon;
    std::shared_ptr<engine::TextField> _text;
};
