// Shots drawn to read at a glance on a small phone, over dark space and a pale planet alike.
// On a 540-wide screen a shot is a handful of pixels, so it keeps to two tones that lie far
// apart: an outline ring in the darkest shade of its colour, a little over a screen pixel wide,
// that parts the shot from anything pale behind it, and inside it a bright core that stands out
// from dark space: the shot's own colour, lightened, round a white-hot head that takes up most
// of it, so that the core as a whole stays bright. A mid-bright body would match some band of
// a planet and vanish there. The shape fills its box, so that the shot is as big on screen as
// its box allows (the box itself is the hit box and stays as it is).
#include "Painters.h"

#include <algorithm>

namespace assetgen {

namespace {

/// Outline width in design units: 1.25 pixels on a 540-wide screen (1718 units across).
constexpr double kRing = 4.0;

/// The outline's colour: the shot's hue, dark enough to stand 3:1 off a pale planet.
Rgb ringColor(Rgb glow) {
    return darken(glow, 0.9);
}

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
    const double cx = w / 2, r = w / 2, headY = h - r;
    // The whole drop in the outline's colour, then the core inset by the ring all round (the
    // pointed tail a little more, so the ring keeps its width along the slanted sides).
    dropPath(cr, cx, headY, r, 0);
    setColor(cr, ringColor(glow));
    cairo_fill(cr);
    const double ri = r - kRing;
    dropPath(cr, cx, headY, ri, kRing * 1.6);
    fillVertical(cr, kRing * 1.6, h - kRing, lighten(glow, 0.15), lighten(glow, 0.45));
    cairo_new_path(cr);
    // The white-hot head: most of the core, so that the core stays bright as a whole.
    ellipse(cr, cx, headY - ri * 0.15, ri * 0.76, ri * 0.92);
    fillRadial(cr, cx, headY, ri * 0.88, hex(0xFFFFFF), mix(hex(0xFFFFFF), core, 0.5));
    cairo_new_path(cr);
}

void paintBullet(cairo_t* cr, double w, double h, Rgb core, Rgb glow) {
    const bool vertical = h >= w;
    const double len = vertical ? h : w, thick = vertical ? w : h;
    cairo_save(cr);
    if (!vertical) {
        cairo_translate(cr, w, 0);
        cairo_rotate(cr, M_PI / 2);
    }
    // Box is now thick x len, long side along y: a capsule in the outline's colour fills it,
    // and the core capsule sits inside it. The ring is the common outline, but on a thin shot a
    // little over a third of its width on each side (a 10-unit shot is three pixels across on a
    // 540-wide screen: ring, core, ring).
    const double ring = std::min(kRing, thick * 0.36);
    roundedRect(cr, 0, 0, thick, len, thick / 2);
    setColor(cr, ringColor(glow));
    cairo_fill(cr);
    const double iw = thick - 2 * ring;
    roundedRect(cr, ring, ring, iw, len - 2 * ring, iw / 2);
    cairo_pattern_t* p = cairo_pattern_create_linear(ring, 0, thick - ring, 0);
    const Rgb edge = lighten(glow, 0.3);
    cairo_pattern_add_color_stop_rgb(p, 0, edge.r, edge.g, edge.b);
    const Rgb centre = lighten(core, 0.7);
    cairo_pattern_add_color_stop_rgb(p, 0.35, centre.r, centre.g, centre.b);
    cairo_pattern_add_color_stop_rgb(p, 0.65, centre.r, centre.g, centre.b);
    cairo_pattern_add_color_stop_rgb(p, 1, edge.r, edge.g, edge.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

} // namespace assetgen
