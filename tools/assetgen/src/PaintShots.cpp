// Enemy shots drawn to read at a glance on a small phone, over dark space and a pale planet alike:
// a near-black outline ring that parts the shot from anything bright behind it, inside it a
// saturated body that stands out from dark space, and a white-hot head in the direction of
// flight. The shape fills its box, so that the shot is as big on screen as its box allows.
#include "Painters.h"

#include <algorithm>

namespace assetgen {

namespace {

/// A drop with its round head at the bottom (the shot falls) and its tail at the top.
void dropPath(cairo_t* cr, double cx, double headY, double r, double tailY) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, tailY);
    cairo_curve_to(cr, cx + r * 0.55, tailY + (headY - tailY) * 0.45, cx + r, headY - r * 0.6, cx + r, headY);
    cairo_arc(cr, cx, headY, r, 0, M_PI);
    cairo_curve_to(cr, cx - r, headY - r * 0.6, cx - r * 0.55, tailY + (headY - tailY) * 0.45, cx, tailY);
    cairo_close_path(cr);
}

} // namespace

void paintEnemyShot(cairo_t* cr, double w, double h, Rgb core, Rgb glow) {
    const double cx = w / 2;
    // The ring is at least 9 units (three pixels on a 540-wide screen) and always inside
    // the box.
    const double ring = std::max(9.0, w * 0.34);
    const double r = w / 2 - ring / 2, headY = h - ring / 2 - r, tailY = ring * 0.6;
    dropPath(cr, cx, headY, r, tailY);
    setColor(cr, darken(glow, 0.88));
    cairo_set_line_width(cr, ring);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    fillVertical(cr, tailY, h, lighten(glow, 0.45), lighten(glow, 0.7));
    cairo_new_path(cr);
    // The white-hot head.
    ellipse(cr, cx, headY - r * 0.1, r * 0.8, r * 0.95);
    fillRadial(cr, cx, headY + r * 0.1, r * 0.8, hex(0xFFFFFF), lighten(core, 0.4));
    cairo_new_path(cr);
}

} // namespace assetgen
