#pragma once

#include "engine/display/DisplayObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BitmapFont;
struct BitmapChar;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
/// Which sides of the box follow the text (None: the box stays as set).
enum class TextAutoSize { None, Horizontal, Vertical, Both };

/// Bitmap-font text in a box (0, 0, box width, box height). The face is looked up by name when
/// the text is laid out (first draw or bounds query after a change), so a field may be made
/// before its font is registered. An unknown face draws nothing and logs one line per face.
/// Lines wrap at spaces (or inside a word longer than the box); lines that do not fit the box
/// height are left out, except the first.
class TextField : public DisplayObject {
public:
    TextField(float boxWidth, float boxHeight, std::string text = {}, std::string fontName = {},
              float fontSize = 12.f, std::uint32_t color = 0xFFFFFF);

    /// Registers `font` under `name` (its face when empty), replacing one of that name.
    static void registerBitmapFont(std::shared_ptr<BitmapFont> font, std::string name = {});
    static void unregisterBitmapFont(const std::string& name);
    static std::shared_ptr<BitmapFont> getBitmapFont(const std::string& name);

    const std::string& text() const { return _text; }
    /// Copies `text` into the field's own room: no allocation while the room holds it.
    void setText(std::string_view text);
    /// Makes room for texts of up to `chars` bytes, so that setting them later allocates nothing.
    void reserveText(std::size_t chars) { _text.reserve(chars); }
    const std::string& fontName() const { return _fontName; }
    void setFontName(std::string name);
    /// Size in points (fractional allowed); glyphs are scaled by size / the font's size, but a
    /// pixel font's design pixel (BitmapFont::pixel) is never drawn smaller than one point.
    float fontSize() const { return _fontSize; }
    void setFontSize(float size);
    std::uint32_t color() const { return _color; } ///< 0xRRGGBB, tints the glyphs
    void setColor(std::uint32_t color) { _color = color & 0xFFFFFFu; }
    HAlign hAlign() const { return _hAlign; }
    void setHAlign(HAlign a);
    VAlign vAlign() const { return _vAlign; }
    void setVAlign(VAlign a);
    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool wrap);
    TextAutoSize autoSize() const { return _autoSize; }
    void setAutoSize(TextAutoSize mode);
    /// Shrinks the size (whole points) until the text fits the box.
    bool autoScale() const { return _autoScale; }
    void setAutoScale(bool on);
    /// Places glyphs on whole points of the field's space.
    bool pixelSnapping() const { return _pixelSnapping; }
    void setPixelSnapping(bool on);

    /// The box (follows the text where autoSize says so).
    float boxWidth() const;
    float boxHeight() const;
    void setBoxSize(float width, float height);
    /// The laid-out text's area in the field's space (empty when nothing is drawn).
    Rect textBounds() const;
    /// The drawn glyphs' extents in the field's space (empty when nothing is drawn): unlike
    /// textBounds, no advance or line spacing beyond the glyphs themselves.
    Rect glyphBounds() const;
    /// Lines laid out (0 for an unknown face or empty text).
    int numLines() const;

    void render(RenderSupport& support, float parentAlpha) override;

protected:
    Rect boundsThrough(const Matrix& toTarget) const override;

private:
    struct Glyph {
        const BitmapChar* ch;
        float x, y; // top-left in field space
        float width, height;
    };
    void invalidate() { _laidOut = false; }
    void layOut() const;
    bool arrange(const BitmapFont& font, float size, float boxW, float boxH) const;

    struct LineSpan {
        std::size_t begin, end; ///< its glyphs in _glyphs
        float width;
    };

    std::string _text;
    std::string _fontName;
    float _fontSize;
    std::uint32_t _color;
    float _boxWidth, _boxHeight;
    HAlign _hAlign = HAlign::Center;
    VAlign _vAlign = VAlign::Center;
    TextAutoSize _autoSize = TextAutoSize::None;
    bool _wordWrap = true;
    bool _autoScale = false;
    bool _pixelSnapping = false;

    // Layout cache, rebuilt lazily (also when fonts are registered after it was made).
    mutable bool _laidOut = false;
    mutable unsigned _fontGeneration = 0;
    mutable std::shared_ptr<BitmapFont> _font;
    mutable std::vector<Glyph> _glyphs;
    mutable std::vector<LineSpan> _lineSpans; // arrange's scratch
    mutable std::vector<int> _codePoints;     // arrange's scratch
    mutable Rect _textBounds;
    mutable int _lines = 0;
    mutable float _layoutW = 0.f, _layoutH = 0.f;
};

} // namespace engine
