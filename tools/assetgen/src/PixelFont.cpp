/*
 * Turns glyph patterns of '#' and '.' into a pixel font and renders it either as cairo rectangles
 * or as a sprite sheet with an XML description. The constructor parses the glyph table once,
 * widens the glyphs for the bold face and checks their order, because lookup is plain indexing by
 * code. Drawing, centring and label effects measure text in font pixel columns and convert with
 * one unit, the cap height divided by kBaseline. The two shared faces are built on first use and
 * only read afterwards.
 */
#include "PixelFont.h"

#include "Glyphs.h"
#include "Png.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetgen {

// Positions outside the grid read as blank, so embolden can ask for column -1 or one past the
// width without its own checks.
bool Glyph::on(int col, int row) const {
    if (row < 0 || row >= static_cast<int>(rows.size()) || col < 0)
        return false;
    const std::string& r = rows[static_cast<std::size_t>(row)];
    return col < static_cast<int>(r.size()) && r[static_cast<std::size_t>(col)] == '#';
}

namespace {

// Splits the pattern at '|' into rows from the top and pads them to the widest one: "#|##" gives
// "#." and "##" with width 2, followed by seven blank rows.
Glyph parseGlyph(char code, const char* pattern) {
    Glyph g;
    g.code = static_cast<unsigned char>(code);
    std::stringstream ss(pattern);
    std::string row;
    while (std::getline(ss, row, '|'))
        g.rows.push_back(row);
    for (const auto& r : g.rows)
        g.width = std::max(g.width, static_cast<int>(r.size()));
    for (auto& r : g.rows)
        r.resize(static_cast<std::size_t>(g.width), '.');
    // Patterns may stop early; the remaining rows become blank and rows past kRows are dropped.
    // embolden writes rows by index and relies on exactly kRows of them.
    g.rows.resize(PixelFont::kRows, std::string(static_cast<std::size_t>(g.width), '.'));
    return g;
}

// Combines each row with itself shifted one column right, so "#.#" becomes "####" and the glyph
// gains one column.
Glyph embolden(const Glyph& g) {
    Glyph b = g;
    // The space stays blank whatever its pattern holds, but widens like the other glyphs so that
    // word gaps keep pace with the bold letters.
    if (g.code == ' ') {
        b.width = g.width + 1;
        for (auto& r : b.rows)
            r.assign(static_cast<std::size_t>(b.width), '.');
        return b;
    }
    b.width = g.width + 1;
    for (int row = 0; row < PixelFont::kRows; ++row) {
        std::string r(static_cast<std::size_t>(b.width), '.');
        for (int c = 0; c < b.width; ++c)
            if (g.on(c, row) || g.on(c - 1, row))
                r[static_cast<std::size_t>(c)] = '#';
        b.rows[static_cast<std::size_t>(row)] = r;
    }
    return b;
}

} // namespace

PixelFont::PixelFont(bool bold) {
    for (const auto& [code, pattern] : glyphTable()) {
        const char* s = pattern;
        // The bold face swaps in the counter digit patterns before parsing. The search does not
        // stop at a match, so the last entry for a code wins.
        if (bold)
            for (const auto& [dc, ds] : counterDigits())
                if (dc == code)
                    s = ds;
        Glyph g = parseGlyph(code, s);
        _glyphs.push_back(bold ? embolden(g) : g);
    }
    if (_glyphs.size() != 95)
        throw std::logic_error("pixel font: glyph table must cover codes 32..126");
    // glyph() finds a glyph at index code - 32, so 'A' (65) has to sit at index 33. A swapped or
    // repeated entry would silently draw the wrong character.
    for (std::size_t i = 0; i < _glyphs.size(); ++i)
        if (_glyphs[i].code != static_cast<int>(32 + i))
            throw std::logic_error("pixel font: glyph table out of order at code " + std::to_string(32 + i));
}

// Codes outside 32..126 fall back to '?', so lookup cannot leave the table. The reference points
// into this font and lives as long as it does.
const Glyph& PixelFont::glyph(int code) const {
    if (code < 32 || code > 126)
        code = '?';
    return _glyphs[static_cast<std::size_t>(code - 32)];
}

// Glyphs 5 and 3 columns wide give 5 + 1 + 3 = 9. Text is read byte by byte, so a two-byte UTF-8
// character counts as two '?' glyphs, here and in draw.
int PixelFont::textColumns(const std::string& text) const {
    int cols = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        cols += glyph(static_cast<unsigned char>(text[i])).width + (i + 1 < text.size() ? 1 : 0);
    return cols;
}

double PixelFont::draw(cairo_t* cr, const std::string& text, double x, double y, double capHeight) const {
    // One font pixel in user units: a capHeight of 14 gives u = 2, and the descender rows then
    // reach down to y + 18.
    const double u = capHeight / kBaseline;
    double pen = x;
    cairo_new_path(cr);
    for (unsigned char ch : text) {
        const Glyph& g = glyph(ch);
        for (int row = 0; row < kRows; ++row) {
            int c = 0;
            while (c < g.width) {
                if (!g.on(c, row)) {
                    ++c;
                    continue;
                }
                // A run of lit columns becomes one rectangle, which leaves no vertical seams
                // inside it.
                int start = c;
                while (c < g.width && g.on(c, row))
                    ++c;
                // The slight extra height overlaps the row below, so antialiasing shows no
                // hairline between rows. All rectangles are filled in one call, so the overlap is
                // not blended twice with translucent colours.
                cairo_rectangle(cr, pen + start * u, y + row * u, (c - start) * u, u * 1.001);
            }
        }
        pen += (g.width + 1) * u;
    }
    cairo_fill(cr);
    // The pen has also moved past the gap after the last glyph, which is not part of the drawn
    // width.
    return pen - x - u;
}

// Width limits the size first: 20 columns in a maxW of 100 allow a cap of 100 / 20 * 7 = 35, even
// if maxCap is 50. Vertical centring uses the cap height alone, so descenders hang below the
// centred band.
void PixelFont::drawCentred(cairo_t* cr, const std::string& text, double cx, double cy, double maxW,
                            double maxCap) const {
    // Empty text counts as one column to keep the division below valid.
    int cols = std::max(1, textColumns(text));
    double cap = std::min(maxCap, maxW / cols * kBaseline);
    double w = cols * cap / kBaseline;
    draw(cr, text, cx - w / 2, cy - cap / 2, cap);
}

// Packs the glyphs left to right in rows of equal height, draws them in white and then describes
// the same places in XML. places runs parallel to _glyphs, so both loops must use the same index.
void PixelFont::writeBitmapFont(const std::string& dir, const std::string& face, int unit, int emRows) const {
    const int pad = 2;
    const int sheetW = 512;
    const int cellH = kRows * unit;
    struct Place {
        int x, y, w;
    };
    std::vector<Place> places;
    int x = pad, y = pad;
    for (const auto& g : _glyphs) {
        int w = std::max(1, g.width) * unit;
        if (x + w + pad > sheetW) {
            x = pad;
            y += cellH + pad;
        }
        places.push_back({x, y, w});
        x += w + pad;
    }
    // The height grows to the next power of two that holds the last row: 150 used pixels give a
    // 256 pixel sheet.
    int usedH = y + cellH + pad;
    int sheetH = 1;
    while (sheetH < usedH)
        sheetH *= 2;

    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetW, sheetH);
    cairo_t* cr = cairo_create(s);
    // Without antialiasing each texel is either fully lit or empty.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    for (std::size_t i = 0; i < _glyphs.size(); ++i) {
        const Glyph& g = _glyphs[i];
        for (int row = 0; row < kRows; ++row)
            for (int c = 0; c < g.width; ++c)
                if (g.on(c, row))
                    cairo_rectangle(cr, places[i].x + c * unit, places[i].y + row * unit, unit, unit);
    }
    cairo_fill(cr);
    cairo_destroy(cr);
    writePng(s, dir + "/" + face + ".png");
    cairo_surface_destroy(s);

    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<font>\n";
    xml << "  <info face=\"" << face << "\" size=\"" << emRows * unit << "\" pixel=\"" << unit
        << "\" bold=\"0\" italic=\"0\"/>\n";
    xml << "  <common lineHeight=\"" << (kRows + 1) * unit << "\" base=\"" << kBaseline * unit
        << "\" scaleW=\"" << sheetW << "\" scaleH=\"" << sheetH << "\" pages=\"1\"/>\n";
    xml << "  <pages>\n    <page id=\"0\" file=\"" << face << ".png\"/>\n  </pages>\n";
    xml << "  <chars count=\"" << _glyphs.size() << "\">\n";
    for (std::size_t i = 0; i < _glyphs.size(); ++i) {
        const Glyph& g = _glyphs[i];
        // Each glyph's rectangle is its inked rows only, so the drawn quads are the text's extents.
        int top = kRows, bottom = 0;
        for (int row = 0; row < kRows; ++row)
            for (int c = 0; c < g.width; ++c)
                if (g.on(c, row)) {
                    top = std::min(top, row);
                    bottom = std::max(bottom, row + 1);
                }
        // A glyph with no lit pixel leaves top at kRows and bottom at 0. It gets an empty
        // rectangle but keeps its advance, so a space still moves the pen.
        const bool blank = top >= bottom;
        const int w = blank ? 0 : places[i].w;
        const int h = blank ? 0 : (bottom - top) * unit;
        const int y0 = blank ? 0 : top * unit;
        // The source y and yoffset shift by the same amount: ink starting at row 2 with unit 4
        // adds 8 to both, which keeps the glyph on its baseline.
        xml << "    <char id=\"" << g.code << "\" x=\"" << places[i].x << "\" y=\"" << places[i].y + y0
            << "\" width=\"" << w << "\" height=\"" << h << "\" xoffset=\"0\" yoffset=\"" << y0
            << "\" xadvance=\"" << (g.width + 1) * unit << "\" page=\"0\" chnl=\"15\"/>\n";
    }
    xml << "  </chars>\n</font>\n";
    std::ofstream out(dir + "/" + face + ".xml", std::ios::binary);
    out << xml.str();
    if (!out)
        throw std::runtime_error(dir + "/" + face + ".xml: cannot write");
}

// The static is built on the first call, and C++ guarantees a single construction even when
// several threads call at once.
const PixelFont& regularFont() {
    static const PixelFont f(false);
    return f;
}

const PixelFont& boldFont() {
    static const PixelFont f(true);
    return f;
}

// Sizes the text as drawCentred does, but keeps x, y and u because the outline and highlight
// passes need them. Order matters: outline first, fill over it, highlight last.
void labelText(cairo_t* cr, const std::string& text, double cx, double cy, double maxW, double maxCap,
               Rgb fill, Rgb outline) {
    const PixelFont& f = boldFont();
    int cols = std::max(1, f.textColumns(text));
    double cap = std::min(maxCap, maxW / cols * PixelFont::kBaseline);
    double w = cols * cap / PixelFont::kBaseline;
    double x = cx - w / 2, y = cy - cap / 2;
    double u = cap / PixelFont::kBaseline;
    setColor(cr, outline, 0.9);
    // Eight copies, each shifted by 0.6 of a font pixel, surround the text and form the outline.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy)
                f.draw(cr, text, x + dx * u * 0.6, y + dy * u * 0.6, cap);
    setColor(cr, fill);
    f.draw(cr, text, x, y, cap);
    setColor(cr, lighten(fill, 0.6), 0.5);
    // The clip limits the lighter, half-transparent copy to the top 2.5 pixel rows. Restoring
    // removes the clip, which would otherwise cut off whatever the caller draws next.
    cairo_save(cr);
    cairo_rectangle(cr, x - u, y, w + 2 * u, u * 2.5);
    cairo_clip(cr);
    f.draw(cr, text, x, y, cap);
    cairo_restore(cr);
}

} // namespace assetgen
