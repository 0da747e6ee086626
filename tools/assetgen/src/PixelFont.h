#pragma once
// Our own pixel font: 5x7 capitals, lowercase with descenders, printable ASCII. Used for the
// two bitmap faces and for every label drawn into a texture.
#include "Draw.h"

#include <string>
#include <vector>

namespace assetgen {

struct Glyph {
    int code = 0;
    int width = 0;                 // columns
    std::vector<std::string> rows; // PixelFont::kRows rows of '#' / '.'
    bool on(int col, int row) const;
};

class PixelFont {
public:
    static constexpr int kRows = 9;     // 7 above the baseline, 2 descender rows
    static constexpr int kBaseline = 7; // rows above the baseline

    /// bold: every pixel also fills its right neighbour (the counter face).
    explicit PixelFont(bool bold);

    const Glyph& glyph(int code) const;
    /// Width of a text in pixel columns, including 1 column between glyphs.
    int textColumns(const std::string& text) const;
    /// Draws text with its cap top at y; capHeight is the height of 7 rows in user units.
    /// Returns the drawn width.
    double draw(cairo_t* cr, const std::string& text, double x, double y, double capHeight) const;
    /// Draws text centred in the box, as large as fits (at most maxCap tall caps).
    void drawCentred(cairo_t* cr, const std::string& text, double cx, double cy, double maxW,
                     double maxCap) const;

    /// Writes "<face>.png" and "<face>.xml" (BMFont XML) into dir; unit = pixels per font pixel,
    /// emRows = the font's size in font pixels (a text field at size S draws S / emRows per pixel).
    void writeBitmapFont(const std::string& dir, const std::string& face, int unit, int emRows) const;

private:
    std::vector<Glyph> _glyphs; // codes 32..126
};

const PixelFont& regularFont();
const PixelFont& boldFont();

/// Text with a dark outline and a soft glow, centred: the look of every button label.
void labelText(cairo_t* cr, const std::string& text, double cx, double cy, double maxW, double maxCap,
               Rgb fill, Rgb outline = Rgb{0.02, 0.03, 0.08});

} // namespace assetgen
