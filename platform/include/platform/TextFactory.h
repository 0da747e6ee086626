#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class DisplayObject;
}

namespace platform {

/// One line of text the platform's views want drawn, in a box of the given size.
struct TextSpec {
    enum class Align { Left, Center, Right };
    std::string text;
    float width = 0.f;
    float height = 0.f;
    float fontSize = 0.f;
    std::uint32_t color = 0xFFFFFF;
    Align align = Align::Center;
};

/// Makes the text objects of the platform's views (buttons, ad cards, the leaderboard view) from the
/// engine's text fields. Until the program installs a maker (once fonts exist) views show no text.
class TextFactory {
public:
    using Maker = std::function<std::shared_ptr<engine::DisplayObject>(const TextSpec&)>;
    static void setMaker(Maker maker);
    static bool hasMaker();
    /// A new text object, untouchable, at (0, 0); nullptr without a maker.
    static std::shared_ptr<engine::DisplayObject> make(const TextSpec& spec);
};

} // namespace platform
