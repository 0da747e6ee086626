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

/// Makes the text objects of the platform's views (buttons, ad cards, the leaderboard view). By
/// default they are one-line engine text fields in the face kFontName, shrunk to fit their box; the
/// face is looked up when the text is laid out, so views may be made before the fonts are loaded.
class TextFactory {
public:
    static constexpr const char* kFontName = "Minecraftia";
    using Maker = std::function<std::shared_ptr<engine::DisplayObject>(const TextSpec&)>;
    /// Replaces the maker (tests); an empty one restores the default.
    static void setMaker(Maker maker);
    /// A new text object, untouchable, at (0, 0); nullptr when the maker gives none.
    static std::shared_ptr<engine::DisplayObject> make(const TextSpec& wanted);
};

} // namespace platform
