#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Texture;

/// One glyph of a bitmap font; sizes and offsets in points of the font's own size.
struct BitmapChar {
    int id = 0;
    std::shared_ptr<Texture> texture; ///< null for glyphs with no pixels (the space)
    float xOffset = 0.f, yOffset = 0.f, xAdvance = 0.f;
    float width = 0.f, height = 0.f;
};

/// A bitmap font from BMFont XML and its single page texture. Pixel values of the file are
/// divided by the page texture's scale.
class BitmapFont {
public:
    /// Parses `xml`. `fileName` names the file in error messages: every problem throws
    /// std::runtime_error("<fileName>: <what>").
    static std::shared_ptr<BitmapFont> fromXml(std::string_view xml, std::shared_ptr<Texture> page,
                                               const std::string& fileName);

    const std::string& face() const { return _face; }
    /// The size the glyphs were drawn at (points); text fields scale by their size / this.
    float size() const { return _size; }
    float lineHeight() const { return _lineHeight; }
    /// A pixel font's design pixel in points of the font's size (`<info pixel=...>`); 0 when the
    /// font is not drawn on a pixel grid.
    float pixel() const { return _pixel; }
    float baseline() const { return _baseline; }
    const std::shared_ptr<Texture>& page() const { return _page; }

    /// nullptr when the font has no glyph for `id` (a code point).
    const BitmapChar* getChar(int id) const;
    /// Extra advance between `first` and `second` (0 when the font gives none).
    float kerning(int first, int second) const;
    std::size_t numChars() const { return _chars.size(); }

private:
    std::string _face;
    float _size = 0.f;
    float _lineHeight = 0.f;
    float _pixel = 0.f;
    float _baseline = 0.f;
    std::shared_ptr<Texture> _page;
    std::unordered_map<int, BitmapChar> _chars;
    std::unordered_map<long long, float> _kernings;
};

} // namespace engine
