/*
 * Lays out text as bitmap glyphs and draws them, with fonts looked up by name in one registry
 * shared by the fields. Setters store a value and call invalidate(); the work waits until a size,
 * bounds, a line count or drawing is asked for, when layOut() runs. That picks the font and calls
 * arrange(), which places the glyphs at one size and reports whether they fit, and repeats it at
 * smaller sizes if auto-scaling is on.
 */
#include "engine/text/TextField.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSupport.h"
#include "engine/render/Texture.h"
#include "engine/text/BitmapFont.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {

// Besides the fonts, this remembers which faces and glyphs were already reported missing, so a gap
// is logged once and not at each layout.
struct Registry {
    std::unordered_map<std::string, std::shared_ptr<BitmapFont>> fonts;
    unsigned generation = 1; // bumped on every change, so laid-out fields look again
    std::set<std::string> warnedFaces;
    std::set<std::pair<std::string, int>> warnedGlyphs;
};

Registry& registry() {
    // Built on first use, so a font can be registered during static initialisation whatever the
    // order.
    static Registry r;
    return r;
}

/// Code points of UTF-8 text; a malformed byte reads as itself so nothing is lost silently.
void decodeUtf8(const std::string& s, std::vector<int>& out) {
    out.clear();
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many continuation bytes follow, and the mask keeps its payload.
        // The bytes C3 A9 give 3, then (3 << 6) | 0x29, which is 233. A stray continuation byte
        // expects none and stands for itself.
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        int cp = extra == 3 ? (b & 0x07) : extra == 2 ? (b & 0x0F) : extra == 1 ? (b & 0x1F) : b;
        // A sequence cut off by the end of the text must not be read past it, so the lead byte
        // stands alone.
        if (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size()) {
            extra = 0;
            cp = b;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        // Only the lead byte is used up here; the bytes after it are decoded again in their own
        // right.
        if (!ok) {
            extra = 0;
            cp = b;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

constexpr std::array<Point, 4> kWhole{Point{0.f, 0.f}, Point{1.f, 0.f}, Point{0.f, 1.f}, Point{1.f, 1.f}};
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr std::size_t kRoom = 32;    // glyphs and code points
constexpr std::size_t kLineRoom = 4; // lines

} // namespace

// Only the low 24 bits of the colour are kept; opacity is supplied when the text is drawn.
TextField::TextField(float boxWidth, float boxHeight, std::string text, std::string fontName, float fontSize,
                     std::uint32_t color)
    : _text(std::move(text)), _fontName(std::move(fontName)), _fontSize(fontSize), _color(color & 0xFFFFFFu),
      _boxWidth(boxWidth), _boxHeight(boxHeight) {
    // Room for a score or a short caption, taken when the field is made (a pooled popup is made
    // with its level): laying out such a text in play, the first time or after a change, finds
    // its lists big enough. Longer texts grow them once; they keep that room.
    _glyphs.reserve(kRoom);
    _codePoints.reserve(kRoom);
    _lineSpans.reserve(kLineRoom);
}

void TextField::registerBitmapFont(std::shared_ptr<BitmapFont> font, std::string name) {
    if (!font) {
        return;
    }
    if (name.empty()) {
        name = font->face();
    }
    Registry& r = registry();
    // An existing font of this name is replaced. Raising the generation below makes fields that
    // are already laid out pick up the new one, and clearing the warning lets a later loss of the
    // face be logged again.
    r.fonts[name] = std::move(font);
    r.warnedFaces.erase(name);
    ++r.generation;
}

void TextField::unregisterBitmapFont(const std::string& name) {
    Registry& r = registry();
    // Fields still hold the font through their own shared pointer, so their glyphs stay valid
    // until they next lay out.
    if (r.fonts.erase(name) > 0) {
        ++r.generation;
    }
}

std::shared_ptr<BitmapFont> TextField::getBitmapFont(const std::string& name) {
    const auto& fonts = registry().fonts;
    const auto it = fonts.find(name);
    return it == fonts.end() ? nullptr : it->second;
}

void TextField::setText(std::string_view text) {
    // Setting the same text again keeps the layout, so a caller may do it every frame at little
    // cost.
    if (text != _text) {
        _text.assign(text);
        invalidate();
    }
}
void TextField::setFontName(std::string name) {
    _fontName = std::move(name);
    invalidate();
}
void TextField::setFontSize(float size) {
    _fontSize = size;
    invalidate();
}
void TextField::setHAlign(HAlign a) {
    _hAlign = a;
    invalidate();
}
void TextField::setVAlign(VAlign a) {
    _vAlign = a;
    invalidate();
}
void TextField::setWordWrap(bool wrap) {
    _wordWrap = wrap;
    invalidate();
}
void TextField::setAutoSize(TextAutoSize mode) {
    _autoSize = mode;
    invalidate();
}
void TextField::setAutoScale(bool on) {
    _autoScale = on;
    invalidate();
}
void TextField::setPixelSnapping(bool on) {
    _pixelSnapping = on;
    invalidate();
}
void TextField::setBoxSize(float width, float height) {
    _boxWidth = width;
    _boxHeight = height;
    invalidate();
}

float TextField::boxWidth() const {
    // On an auto-sized axis the stored box size is ignored and the size comes from the layout,
    // which may have to run first.
    if (_autoSize == TextAutoSize::Horizontal || _autoSize == TextAutoSize::Both) {
        layOut();
        return _layoutW;
    }
    return _boxWidth;
}

float TextField::boxHeight() const {
    if (_autoSize == TextAutoSize::Vertical || _autoSize == TextAutoSize::Both) {
        layOut();
        return _layoutH;
    }
    return _boxHeight;
}

Rect TextField::textBounds() const {
    layOut();
    return _textBounds;
}

Rect TextField::glyphBounds() const {
    layOut();
    // The box starts inside out. If no glyph with a texture and an area widens it, left stays
    // greater than right and the result is an empty rectangle.
    float left = kInf, top = kInf, right = -kInf, bottom = -kInf;
    for (const Glyph& g : _glyphs) {
        if (!g.ch->texture || g.width <= 0.f || g.height <= 0.f)
            continue;
        left = std::min(left, g.x);
        top = std::min(top, g.y);
        right = std::max(right, g.x + g.width);
        bottom = std::max(bottom, g.y + g.height);
    }
    return left > right ? Rect{} : Rect{left, top, right - left, bottom - top};
}

int TextField::numLines() const {
    layOut();
    return _lines;
}

void TextField::layOut() const {
    const Registry& r = registry();
    // The layout is reused only if the field is unchanged and no font was added or removed since.
    if (_laidOut && _fontGeneration == r.generation) {
        return;
    }
    _laidOut = true;
    _fontGeneration = r.generation;
    _glyphs.clear();
    _lines = 0;
    _textBounds = {};
    _layoutW = _layoutH = 0.f;
    const auto it = r.fonts.find(_fontName);
    // The glyphs point into the old font and were cleared above, so letting go of that font here
    // leaves no dangling pointers.
    _font = it == r.fonts.end() ? nullptr : it->second;
    if (!_font) {
        if (registry().warnedFaces.insert(_fontName).second) {
            Log::write("TextField: no bitmap font \"" + _fontName + "\" is registered; text \"" + _text +
                       "\" is not drawn");
        }
        return;
    }
    float size = _fontSize;
    // Shrinking stops at 1 point, where the text is drawn however it falls.
    while (!arrange(*_font, size, _boxWidth, _boxHeight) && _autoScale && size > 1.f) {
        // A fractional size first drops to the whole number below, then goes down in steps of one:
        // 12.5, 12, 11. The lower bound of 1 ends the loop.
        size = std::max(1.f, std::floor(size) == size ? size - 1.f : std::floor(size));
    }
}

// Works in the font's own units: the box is divided by the scale, glyphs are set along a pen
// position, and lines are closed at newlines or wraps. Alignment and scaling back to the field's
// units come last. False means that some text did not fit, but the glyphs placed are kept, so the
// last attempt is what gets drawn.
bool TextField::arrange(const BitmapFont& font, float size, float boxW, float boxH) const {
    _glyphs.clear();
    const bool autoW = _autoSize == TextAutoSize::Horizontal || _autoSize == TextAutoSize::Both;
    const bool autoH = _autoSize == TextAutoSize::Vertical || _autoSize == TextAutoSize::Both;
    // A pixel font never draws a design pixel smaller than one point: a thinner one would fall
    // between the screen's pixels and a stroke would be lost.
    const float scale =
        font.pixel() > 0.f ? std::max(size / font.size(), 1.f / font.pixel()) : size / font.size();
    // For a font of size 20 shown at 10 the scale is 0.5, so a box 100 wide offers 200 font units.
    // An auto-sized axis has no limit.
    const float limitW = autoW ? kInf : boxW / scale;
    const float limitH = autoH ? kInf : boxH / scale;
    const float lineHeight = font.lineHeight();
    // With automatic width there is no edge to wrap at.
    const bool wrap = _wordWrap && !autoW;

    // Both lists keep their room between layouts: a changed score lays out without allocating.
    using Line = LineSpan;
    std::vector<Line>& lines = _lineSpans;
    lines.clear();
    decodeUtf8(_text, _codePoints);
    const std::vector<int>& cps = _codePoints;
    bool fits = true;
    float x = 0.f, y = 0.f;
    int prev = -1;
    std::size_t lineBegin = 0;
    std::ptrdiff_t lastSpace = -1; // index into cps of the line's last space
    std::size_t glyphsBeforeSpace = 0;
    float penAtSpace = 0.f;
    bool stopped = false;

    // Closes the line at the current end of the glyph list and resets the pen for the next. The
    // width is passed in because a wrapped line ends before its last space, not at the pen.
    auto finishLine = [&](float width) {
        lines.push_back(Line{lineBegin, _glyphs.size(), width});
        x = 0.f;
        y += lineHeight;
        prev = -1;
        lastSpace = -1;
        lineBegin = _glyphs.size();
        // Tested only after a line is closed, so the first line is laid out even in a box lower
        // than one line. The small tolerance absorbs rounding from the division by the scale.
        if (y + lineHeight > limitH + 1e-3f) {
            stopped = true; // the next line would stick out of the box
        }
    };

    std::size_t i = 0;
    while (i < cps.size() && !stopped) {
        const int c = cps[i];
        if (c == '\n') {
            finishLine(x);
            ++i;
            continue;
        }
        const BitmapChar* ch = font.getChar(c);
        if (!ch) {
            // A carriage return is skipped without a warning, so "\r\n" makes a single break.
            if (c != '\r' && registry().warnedGlyphs.insert({font.face(), c}).second) {
                Log::write("TextField: font \"" + font.face() + "\" has no glyph " + std::to_string(c) +
                           "; skipped");
            }
            ++i;
            continue;
        }
        const float kern = prev >= 0 ? font.kerning(prev, c) : 0.f;
        const float gx = x + kern + ch->xOffset;
        // A space never causes a wrap itself; it marks where the line may be cut, with the glyph
        // count and pen position from before it.
        if (c == ' ') {
            lastSpace = static_cast<std::ptrdiff_t>(i);
            glyphsBeforeSpace = _glyphs.size();
            // The line must already hold a glyph. Otherwise a glyph wider than the box would wrap
            // forever without being placed.
            penAtSpace = x;
        } else if (gx + ch->width > limitW + 1e-3f && _glyphs.size() > lineBegin) {
            // Without wrapping the glyph is still placed beyond the edge; only the result changes,
            // which may lead to a smaller size.
            if (!wrap) {
                fits = false;
            } else if (lastSpace >= 0) {
                // Takes back the space and the part of the word already set, then resumes just
                // after the space. If the d in "ab cd" overflows, "ab" remains and the next line
                // starts at c. The list must shrink before finishLine(), which records its length
                // as the line's end.
                _glyphs.resize(glyphsBeforeSpace);
                i = static_cast<std::size_t>(lastSpace) + 1;
                finishLine(penAtSpace);
                continue;
            } else {
                fits = false; // a word longer than the box breaks where it must
                // The index stays put, so the same character is tried again at the start of the
                // new line.
                finishLine(x);
                continue;
            }
        }
        _glyphs.push_back(Glyph{ch, gx, y + ch->yOffset, ch->width, ch->height});
        x += kern + ch->xAdvance;
        prev = c;
        ++i;
    }
    // When stopped, the last line has already been stored, and only characters left over count as
    // not fitting. A newline at the very end is used up and does no harm.
    if (stopped) {
        fits = fits && i >= cps.size();
    } else {
        lines.push_back(Line{lineBegin, _glyphs.size(), x});
    }

    float maxWidth = 0.f;
    for (const Line& l : lines) {
        maxWidth = std::max(maxWidth, l.width);
    }
    // A line's width is its pen advance, which can pass the limit even when no glyph's own box
    // did.
    if (!autoW && maxWidth > limitW + 1e-3f) {
        fits = false;
    }
    const float containerW = autoW ? maxWidth : limitW;
    const float textH = static_cast<float>(lines.size()) * lineHeight;
    const float containerH = autoH ? textH : limitH;
    // In a box 100 high, text 60 high moves down by 20 when centred and by 40 at the bottom. Text
    // taller than the box gives a negative offset and sticks out at the top as well.
    const float dy = _vAlign == VAlign::Top      ? 0.f
                     : _vAlign == VAlign::Center ? (containerH - textH) * 0.5f
                                                 : containerH - textH;
    float left = kInf, right = -kInf;
    for (const Line& l : lines) {
        const float dx = _hAlign == HAlign::Left     ? 0.f
                         : _hAlign == HAlign::Center ? (containerW - l.width) * 0.5f
                                                     : containerW - l.width;
        left = std::min(left, dx);
        right = std::max(right, dx + l.width);
        for (std::size_t g = l.begin; g < l.end; ++g) {
            // Offsets are in font units, so they are added before scaling.
            Glyph& gl = _glyphs[g];
            gl.x = (gl.x + dx) * scale;
            gl.y = (gl.y + dy) * scale;
            gl.width *= scale;
            gl.height *= scale;
            // Only positions are rounded; glyph sizes keep their fractions.
            if (_pixelSnapping) {
                gl.x = std::round(gl.x);
                gl.y = std::round(gl.y);
            }
        }
    }
    // Empty text still produced one empty line in the list, but it is reported as none.
    _lines = _text.empty() ? 0 : static_cast<int>(lines.size());
    _textBounds =
        _lines == 0 ? Rect{} : Rect{left * scale, dy * scale, (right - left) * scale, textH * scale};
    _layoutW = containerW * scale;
    _layoutH = containerH * scale;
    return fits;
}

Rect TextField::boundsThrough(const Matrix& toTarget) const {
    // Goes through boxWidth() and boxHeight() so that auto-sized axes use the laid-out size.
    return toTarget.transform(Rect{0.f, 0.f, boxWidth(), boxHeight()});
}

void TextField::render(RenderSupport& support, float parentAlpha) {
    const float a = parentAlpha * alpha();
    if (a <= 0.f || isDisposed()) {
        return;
    }
    // Must come before the loop: it refreshes the glyphs and keeps alive the font they point into.
    layOut();
    for (const Glyph& g : _glyphs) {
        // Spaces have no texture and only moved the pen.
        if (g.ch->texture) {
            support.drawTexture(*g.ch->texture, Rect{g.x, g.y, g.width, g.height}, kWhole, _color, a);
        }
    }
}

} // namespace engine
