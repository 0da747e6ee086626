// Buttons, labels, icons, cards, memory faces, bonus shells and coins.
#include "PaintInternal.h"
#include "Painters.h"
#include "PixelFont.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

namespace {

// Builds one rounded path and uses it three times, for glow, body and rim. The helpers leave the
// path in place and the final stroke consumes it, so nothing may start a new path in between. The
// rim comes last, so its inner half is not covered by the fill.
void panel(cairo_t* cr, double x, double y, double w, double h, Rgb color, double radius) {
    roundedRect(cr, x, y, w, h, radius);
    glowPath(cr, color, std::min(w, h) * 0.12, 0.10, 4);
    fillVertical(cr, y, y + h, mix(darken(color, 0.55), hex(0x101830), 0.4), darken(color, 0.9));
    setColor(cr, lighten(color, 0.25));
    cairo_set_line_width(cr, std::min(w, h) * 0.045);
    cairo_stroke(cr);
    // The gloss band starts its own path once the rim stroke has cleared the first one. It covers
    // the height from 10% to 40%.
    roundedRect(cr, x + w * 0.04, y + h * 0.1, w * 0.92, h * 0.3, radius * 0.6);
    setColor(cr, hex(0xFFFFFF), 0.08);
    cairo_fill(cr);
}

} // namespace

void paintButton(cairo_t* cr, double w, double h, const std::string& label, Rgb color) {
    // The inset keeps the rim, which straddles the panel's edge, inside the box. At 300 x 100 it
    // is 7, giving a 286 x 86 panel.
    const double m = std::min(w, h) * 0.07;
    panel(cr, m, m, w - 2 * m, h - 2 * m, color, (h - 2 * m) * 0.3);
    labelText(cr, label, w / 2, h / 2, w - 2 * m - h * 0.4, (h - 2 * m) * 0.5, lighten(color, 0.75));
}

void paintLabel(cairo_t* cr, double w, double h, const std::string& text, Rgb color) {
    labelText(cr, text, w / 2, h / 2, w * 0.96, h * 0.8, color);
}

// Draws in a space where the box runs from -1 to 1 on both axes, so the caller must translate and
// scale first, as paintCoin does.
void coinUnit(cairo_t* cr, double spin) {
    // The turn is faked by narrowing the disc: spin 0 is face on, 0.25 gives about 0.71 and 0.5 is
    // edge on, held at 0.12 so a sliver remains. The absolute value makes the look repeat with
    // every whole spin.
    double sx = std::max(0.12, std::abs(std::cos(spin * M_PI)));
    glowDot(cr, 0, 0, 0.98, hex(0xFFD84A), 0.35);
    ellipse(cr, 0, 0, 0.82 * sx, 0.82);
    fillRadial(cr, -0.25 * sx, -0.3, 1.1, hex(0xFFF3A6), hex(0xB07A00));
    setColor(cr, hex(0xFFF6C8));
    cairo_set_line_width(cr, 0.06);
    cairo_stroke(cr);
    // Near edge on, the star would be an unreadable streak, so it is left out: at spin 0.45 the
    // width is about 0.16.
    if (sx > 0.3) {
        cairo_save(cr);
        cairo_scale(cr, sx, 1);
        starPath(cr, 0, 0, 0.45, 0.2, 5);
        setColor(cr, hex(0xFFFBE0), 0.9);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void paintCoin(cairo_t* cr, double w, double h, double spin) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Both sides must be non-zero, because a zero scale puts the cairo context into an error
    // state. A box that isn't square gives an oval coin.
    cairo_scale(cr, w / 2, h / 2);
    coinUnit(cr, spin);
    cairo_restore(cr);
}

void paintCard(cairo_t* cr, double w, double h, const std::string& icon, const std::string& caption,
               Rgb color) {
    const double m = w * 0.04;
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, w * 0.08);
    glowPath(cr, color, w * 0.08, 0.12, 4);
    fillVertical(cr, m, h - m, mix(color, hex(0x0A1030), 0.6), hex(0x050814));
    setColor(cr, lighten(color, 0.3));
    cairo_set_line_width(cr, w * 0.018);
    cairo_stroke(cr);
    // The icon well is a square sized from the width alone, while its top and the caption follow
    // the height. The card must therefore be taller than wide, or the well runs into the caption.
    roundedRect(cr, w * 0.12, h * 0.1, w * 0.76, w * 0.76, w * 0.06);
    setColor(cr, hex(0x000000), 0.35);
    cairo_fill(cr);
    glowDot(cr, w / 2, h * 0.1 + w * 0.38, w * 0.4, color, 0.5);
    cairo_save(cr);
    // Centres the 0.6 w icon in the 0.76 w well, with 0.08 w to spare on each side.
    cairo_translate(cr, w * 0.2, h * 0.1 + w * 0.08);
    paintIcon(cr, w * 0.6, w * 0.6, icon);
    cairo_restore(cr);
    labelText(cr, caption, w / 2, h * 0.84, w * 0.84, h * 0.07, lighten(color, 0.7));
}

void paintCardSlot(cairo_t* cr, double w, double h) {
    const double m = w * 0.04;
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, w * 0.08);
    setColor(cr, hex(0x0A1424), 0.7);
    cairo_fill_preserve(cr);
    std::vector<double> dash = {w * 0.05, w * 0.035};
    cairo_set_dash(cr, dash.data(), 2, 0);
    setColor(cr, hex(0x00FFC8), 0.8);
    cairo_set_line_width(cr, w * 0.015);
    cairo_stroke(cr);
    // The dash pattern is context state that outlives the stroke, so it is switched off here to
    // keep later outlines solid.
    cairo_set_dash(cr, nullptr, 0, 0);
    labelText(cr, "+", w / 2, h / 2, w * 0.3, w * 0.25, hex(0x00FFC8));
}

void paintMemoryFace(cairo_t* cr, double w, double h, int face) {
    static const std::uint32_t colors[9] = {0xFF5A5A, 0xFFB040, 0xFFE040, 0x60FF80, 0x40E0FF,
                                            0x5A7CFF, 0xB070FF, 0xFF60D0, 0xE8E8F0};
    // The face must be at least 1, since 0 would index before the table. Colours would wrap after
    // 9, but the corner digit holds only up to 9.
    Rgb c = hex(colors[(face - 1) % 9]);
    const double m = w * 0.04;
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, w * 0.08);
    glowPath(cr, c, w * 0.06, 0.12);
    fillVertical(cr, m, h - m, hex(0x121A34), hex(0x060A16));
    setColor(cr, c);
    cairo_set_line_width(cr, w * 0.02);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w * 0.32, h * 0.32);
    // Constellation glyphs: each face its own star pattern joined by lines.
    Rng rng(5000 + face);
    // Gives 4 to 8 stars: face 1 has 3 + 1 + 0 = 4, face 7 has 3 + 3 + 2 = 8. The seed depends
    // only on the face, so a face keeps its pattern between runs.
    int n = 3 + face % 4 + face / 3;
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < n; ++i) {
        // Even spacing plus a jitter of up to 0.3 radians either way. With 8 stars the spacing is
        // about 0.79, more than the 0.6 two neighbours can close, so the stars keep their order
        // around the centre.
        double a = 2 * M_PI * i / n + rng.uniform(-0.3, 0.3);
        double r = rng.uniform(0.45, 1.0);
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const auto& a = pts[i];
        // Even faces join neighbours into a closed ring; odd faces skip one star, so the lines
        // cross. Face 5, with 5 stars, becomes a pentagram, and face 1, with 4, just two crossing
        // diagonals.
        const auto& b = pts[(i + 1 + face % 2) % pts.size()];
        cairo_move_to(cr, a.first, a.second);
        cairo_line_to(cr, b.first, b.second);
    }
    setColor(cr, c, 0.7);
    cairo_set_line_width(cr, 0.04);
    cairo_stroke(cr);
    for (const auto& p : pts) {
        glowDot(cr, p.first, p.second, 0.22, c);
        starPath(cr, p.first, p.second, 0.12, 0.05, 4);
        setColor(cr, hex(0xFFFFFF));
        cairo_fill(cr);
    }
    // Back to box units before the digit, whose position and size are fractions of the whole card.
    cairo_restore(cr);
    labelText(cr, std::string(1, static_cast<char>('0' + face)), w * 0.84, h * 0.84, w * 0.12, w * 0.08, c);
}

void paintMemoryBack(cairo_t* cr, double w, double h, double flip) {
    // Flip 0 is full width, 0.5 about 0.71, and 1 would be zero. The floor of 0.04 prevents a zero
    // scale, which would stop cairo drawing.
    double sx = std::max(0.04, std::cos(flip * M_PI / 2));
    cairo_save(cr);
    // Moving the centre line to the origin, scaling and moving back squeezes the card about its
    // middle instead of its left edge.
    cairo_translate(cr, w / 2, 0);
    cairo_scale(cr, sx, 1);
    cairo_translate(cr, -w / 2, 0);
    const double m = w * 0.04;
    roundedRect(cr, m, m, w - 2 * m, h - 2 * m, w * 0.08);
    glowPath(cr, hex(0x00FFC8), w * 0.06, 0.12);
    fillVertical(cr, m, h - m, hex(0x0E3A4A), hex(0x061420));
    setColor(cr, hex(0x00FFC8));
    cairo_set_line_width(cr, w * 0.02);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        cairo_arc(cr, w / 2, h / 2, w * (0.08 + i * 0.07), 0, 2 * M_PI);
        setColor(cr, hex(0x00FFC8), 0.5 - i * 0.08);
        cairo_set_line_width(cr, w * 0.012);
        cairo_stroke(cr);
    }
    labelText(cr, "?", w / 2, h / 2, w * 0.3, w * 0.16, hex(0xC8FFF0));
    cairo_restore(cr);
}

void paintShell(cairo_t* cr, double w, double h, int kind) {
    Rgb c = kind == 1 ? hex(0x40FF90) : (kind == 2 ? hex(0xFF5040) : hex(0xFFD030));
    // The left half of a capsule: round on the left, open (straight) on the right edge.
    const double m = h * 0.08;
    const double r = (h - 2 * m) / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, w, m);
    cairo_line_to(cr, m + r, m);
    // The negative direction takes the arc from the top through the left side to the bottom;
    // cairo_arc would bulge right. At h = 100 the radius is 42 and the centre x is 50, so the box
    // must be wider than half its height.
    cairo_arc_negative(cr, m + r, h / 2, r, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, w, h - m);
    cairo_close_path(cr);
    glowPath(cr, c, h * 0.14, 0.1);
    fillVertical(cr, m, h - m, mix(c, hex(0x101020), 0.55), hex(0x080810));
    // The closed path served glow and fill. The rim retraces it without the right edge, so no line
    // shows where the mirrored half joins.
    cairo_new_path(cr);
    cairo_move_to(cr, w, m);
    cairo_line_to(cr, m + r, m);
    cairo_arc_negative(cr, m + r, h / 2, r, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, w, h - m);
    setColor(cr, lighten(c, 0.3));
    cairo_set_line_width(cr, h * 0.05);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, m + r, h / 2, r * (0.35 + i * 0.18), M_PI * 0.6, M_PI * 1.4);
        setColor(cr, c, 0.6 - i * 0.15);
        cairo_set_line_width(cr, h * 0.03);
        cairo_stroke(cr);
    }
    if (kind == 3)
        for (int i = 0; i < 4; ++i)
            glowDot(cr, w * (0.35 + i * 0.16), h * 0.22, h * 0.07, hex(0xFFFFFF));
}

} // namespace assetgen
