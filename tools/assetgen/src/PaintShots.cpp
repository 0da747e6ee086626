// Enemy shots drawn to read at a glance on a small phone: a soft halo, a dark rim that parts the
// shot from any backdrop, a saturated body and a white-hot head in the direction of flight.
#include "Painters.h"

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
    // The halo fills the box, strongest round the head.
    cairo_save(cr);
    cairo_translate(cr, cx, h * 0.62);
    cairo_scale(cr, w / 2, h * 0.5);
    cairo_pattern_t* halo = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(halo, 0.0, glow.r, glow.g, glow.b, 0.9);
    cairo_pattern_add_color_stop_rgba(halo, 0.6, glow.r, glow.g, glow.b, 0.45);
    cairo_pattern_add_color_stop_rgba(halo, 1.0, glow.r, glow.g, glow.b, 0.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_set_source(cr, halo);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    cairo_restore(cr);

    const double r = w * 0.4, headY = h - r - h * 0.06, tailY = h * 0.02;
    // The dark rim, then the body inside it.
    dropPath(cr, cx, headY, r, tailY);
    setColor(cr, darken(glow, 0.8));
    cairo_set_line_width(cr, w * 0.13);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    fillVertical(cr, tailY, h, darken(glow, 0.15), glow);
    cairo_new_path(cr);
    // The white-hot head.
    ellipse(cr, cx, headY, r * 0.62, r * 0.7);
    fillRadial(cr, cx, headY + r * 0.1, r * 0.7, hex(0xFFFFFF), lighten(core, 0.3));
    cairo_new_path(cr);
}

} // namespace assetgen
