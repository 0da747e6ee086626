// Bullets, bolts, meteors, planets, explosions and other glowing effects.
#include "Painters.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Draws the shot along y in both cases, turning the canvas when the box is wider than tall. A
// square box counts as vertical. Three capsules are stacked: dark outline, bright body, thin core
// streak.
void paintBullet(cairo_t* cr, double w, double h, Rgb core, Rgb glow) {
    const bool vertical = h >= w;
    const double len = vertical ? h : w, thick = vertical ? w : h;
    cairo_save(cr);
    if (!vertical) {
        // Move first, then turn: a local point (x, y) lands at (w - y, x), so the thick by len box
        // covers the w by h box exactly and its top end points right.
        cairo_translate(cr, w, 0);
        cairo_rotate(cr, M_PI / 2);
    }
    // Box is now thick x len, long side along y. A near-black capsule fills it, so the shot
    // stands apart from a pale planet; the bright capsule inside it stands apart from dark
    // space. The ring is at least 3.2 units (a pixel on a 540-wide screen).
    const double ring = std::max(4.5, thick * 0.25);
    roundedRect(cr, 0, 0, thick, len, thick / 2);
    setColor(cr, darken(glow, 0.88));
    cairo_fill(cr);
    // The ring eats into both sides, so thick has to stay above 9 for any body to remain. At thick
    // 20 the ring is 5 and the body 10 wide; at thick 12 the ring is held at 4.5 and the body is
    // 3.
    const double iw = thick - 2 * ring;
    roundedRect(cr, ring, ring, iw, len - 2 * ring, iw / 2);
    cairo_pattern_t* p = cairo_pattern_create_linear(ring, 0, thick - ring, 0);
    const Rgb edge = lighten(glow, 0.5);
    cairo_pattern_add_color_stop_rgb(p, 0, edge.r, edge.g, edge.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 1, edge.r, edge.g, edge.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so this releases only the one
    // created here.
    cairo_pattern_destroy(p);
    roundedRect(cr, thick * 0.4, len * 0.12, thick * 0.2, len * 0.76, thick * 0.1);
    setColor(cr, lighten(core, 0.6));
    cairo_fill(cr);
    cairo_restore(cr);
}

// The bolt is designed flying right, with a faded tail at x = 0 and a white head at x = w. For
// toLeft the same drawing is mirrored, so both directions stay alike.
void paintBolt(cairo_t* cr, double w, double h, Rgb core, Rgb glow, bool toLeft) {
    cairo_save(cr);
    if (toLeft) {
        // Mirrors x to w - x; without the shift the flipped bolt would land left of the box.
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    ellipse(cr, w * 0.5, h * 0.5, w * 0.48, h * 0.42);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    // The tail stop keeps the glow colour at zero opacity, so the bolt fades out without a shift
    // in hue.
    cairo_pattern_add_color_stop_rgba(p, 0, glow.r, glow.g, glow.b, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.7, glow.r, glow.g, glow.b, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    ellipse(cr, w * 0.72, h * 0.5, w * 0.24, h * 0.16);
    setColor(cr, lighten(core, 0.6));
    cairo_fill(cr);
    cairo_restore(cr);
}

// Builds a lumpy rock from 14 corners at even angles whose distance from the centre varies between
// 0.78 and 0.95, then adds six craters. All randomness comes from seed, in a fixed order of draws,
// so inserting a draw changes everything after it.
void paintMeteor(cairo_t* cr, double w, double h, Rgb base, Rgb light, std::uint64_t seed) {
    Rng rng(seed);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // From here the box is [-1, 1] on both axes, and line widths scale too: 0.03 in a 200-wide box
    // is 3 units. A box that is not square stretches the rock.
    cairo_scale(cr, w / 2, h / 2);
    const int n = 14;
    std::vector<double> pts;
    for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n;
        double r = rng.uniform(0.78, 0.95);
        pts.push_back(r * std::cos(a));
        pts.push_back(r * std::sin(a));
    }
    polygon(cr, pts);
    // The outline has to stay the current path through the glow and the fill, because the stroke
    // below still uses it.
    glowPath(cr, light, 0.12, 0.08);
    fillRadial(cr, -0.35, -0.35, 1.5, light, darken(base, 0.7));
    setColor(cr, lighten(light, 0.3), 0.7);
    cairo_set_line_width(cr, 0.03);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
        double x = rng.uniform(-0.5, 0.5), y = rng.uniform(-0.5, 0.5), r = rng.uniform(0.07, 0.2);
        ellipse(cr, x, y, r, r * 0.85);
        fillRadial(cr, x + r * 0.3, y + r * 0.3, r * 1.2, darken(base, 0.2), darken(base, 0.65));
        // The fill leaves the crater's path in place; kept, it would join the next crater's shape.
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

// Layers from back to front: halo, far half of the rings, disc with bands and storms, shading,
// rim, near half of the rings. That order is what makes the rings seem to pass around the planet.
void paintPlanet(cairo_t* cr, double w, double h, const Palette& p, bool rings, std::uint64_t seed) {
    Rng rng(seed);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    double sx = w / 2, sy = h / 2;
    // The smaller disc leaves room for the rings, whose outermost radius is 0.68 + 4 * 0.06 =
    // 0.92.
    double r = rings ? 0.55 : 0.92;
    cairo_scale(cr, sx, sy);
    // Capped at the box edge: 0.92 * 1.12 would be 1.03.
    glowDot(cr, 0, 0, std::min(1.0, r * 1.12), p.glow, 0.35);
    // Draws one half of all five rings. Since y grows downwards, angles from pi to two pi are the
    // upper half, taken as the far side.
    auto ring = [&](bool back) {
        for (int i = 0; i < 5; ++i) {
            double rr = 0.68 + i * 0.06;
            cairo_save(cr);
            cairo_scale(cr, 1, 0.28);
            cairo_new_path(cr);
            if (back)
                cairo_arc(cr, 0, 0, rr, M_PI, 2 * M_PI);
            else
                cairo_arc(cr, 0, 0, rr, 0, M_PI);
            // The squash applies only while the arc is built. Undoing it before the stroke keeps
            // the line equally thick all the way round.
            cairo_restore(cr);
            cairo_set_line_width(cr, 0.035);
            setColor(cr, mix(p.light, p.accent, i / 5.0), 0.75 - i * 0.08);
            cairo_stroke(cr);
        }
    };
    if (rings)
        ring(true);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_save(cr);
    // Bands, storms and shading may spill over the disc, and this clip cuts them off until the
    // matching restore. The path is kept for the fill that follows.
    cairo_clip_preserve(cr);
    fillRadial(cr, -r * 0.4, -r * 0.4, r * 1.8, p.light, p.dark);
    cairo_new_path(cr);
    // Bands and storms.
    for (int i = 0; i < 9; ++i) {
        // Nine bands at even spacing with a little jitter: for r = 0.92 they lie about 0.204 apart
        // and the first is centred near -0.82.
        double y = -r + (i + 0.5) * 2 * r / 9 + rng.uniform(-0.04, 0.04);
        double t = rng.uniform(0.02, 0.09);
        cairo_rectangle(cr, -r, y - t, 2 * r, 2 * t);
        setColor(cr, i % 2 ? p.base : p.accent, 0.22);
        cairo_fill(cr);
    }
    for (int i = 0; i < 3; ++i) {
        double x = rng.uniform(-0.5, 0.5) * r, y = rng.uniform(-0.5, 0.5) * r;
        ellipse(cr, x, y, r * rng.uniform(0.08, 0.18), r * 0.06);
        setColor(cr, p.light, 0.4);
        cairo_fill(cr);
    }
    // Night side.
    cairo_arc(cr, r * 0.45, r * 0.45, r * 1.25, 0, 2 * M_PI);
    // Both circles sit towards the upper left, so that side stays clear and the lower right
    // darkens, matching the highlight of the disc.
    cairo_pattern_t* shade =
        cairo_pattern_create_radial(-r * 0.5, -r * 0.5, r * 0.6, -r * 0.2, -r * 0.2, r * 1.9);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0.02, 0.75);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    cairo_restore(cr);
    cairo_new_path(cr);
    // The rim is stroked after the clip is gone; inside it, the outer half of the line would be
    // lost.
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    setColor(cr, lighten(p.glow, 0.5), 0.5);
    cairo_set_line_width(cr, 0.012);
    cairo_stroke(cr);
    if (rings)
        ring(false);
    cairo_restore(cr);
}

// Paints one frame of an animation from its progress t, from 0 at the first frame to 1 at the
// last. Frames fit together only if the caller passes the same seed and count for all of them.
void paintExplosion(cairo_t* cr, double w, double h, int frame, int count, const Palette& p,
                    std::uint64_t seed) {
    // Frame 2 of 5 gives t = 0.5. A count of 1 would divide by zero, so it is taken as t = 1.
    const double t = count > 1 ? static_cast<double>(frame) / (count - 1) : 1.0;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / 2, h / 2);
    // The root makes growth quick at first and slow later: a quarter of the way in, grow is
    // already 0.625.
    const double grow = 0.25 + 0.75 * std::sqrt(t);
    const double fade = 1.0 - t;
    // Shock ring.
    cairo_arc(cr, 0, 0, 0.3 + 0.65 * t, 0, 2 * M_PI);
    setColor(cr, p.light, 0.6 * fade);
    cairo_set_line_width(cr, 0.04 * fade + 0.005);
    cairo_stroke(cr);
    // Fireball puffs: hot and bright first, then cooling to smoke.
    Rng rng(seed);
    // The generator restarts from seed for each frame and the number of draws does not depend on
    // t, so puff i keeps its direction throughout and only moves outwards. Keep draws free of
    // frame conditions, or puffs will jump.
    for (int i = 0; i < 18; ++i) {
        double a = rng.uniform(0, 2 * M_PI);
        double d = rng.uniform(0.0, 0.5) * grow;
        double r = rng.uniform(0.22, 0.42) * (0.7 + 0.5 * grow);
        double heat = std::clamp(1.0 - t * 1.3 + rng.uniform(-0.15, 0.15), 0.0, 1.0);
        Rgb c = mix(p.base, mix(p.accent, p.light, 0.5), heat);
        // Smoke starts to blend in after t = 0.6 and reaches a share of 0.72 at the end.
        c = mix(c, hex(0x3A3A48), std::max(0.0, t - 0.6) * 1.8);
        // The radius is limited by the distance left to 0.98, which keeps puffs from being cut off
        // at the box edge.
        glowDot(cr, d * std::cos(a), d * std::sin(a), std::min(r, 0.98 - d), c,
                0.95 * (1.0 - std::pow(t, 2.5)));
    }
    // Core flash.
    glowDot(cr, 0, 0, 0.6 * (1.0 - t) + 0.08, hex(0xFFFFFF), std::max(0.0, 1.0 - t * 1.5));
    // Sparks.
    for (int i = 0; i < 12; ++i) {
        double a = rng.uniform(0, 2 * M_PI);
        // Sparks fly from 0.2 out to 0.9 and shrink on the way, from 0.18 long to 0.08.
        double d0 = 0.2 + 0.7 * t, d1 = d0 + 0.08 + 0.1 * fade;
        cairo_move_to(cr, d0 * std::cos(a), d0 * std::sin(a));
        cairo_line_to(cr, std::min(0.98, d1) * std::cos(a), std::min(0.98, d1) * std::sin(a));
        setColor(cr, p.light, fade);
        cairo_set_line_width(cr, 0.025);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Takes the progress t directly, meant to run from 0 to 1: the glow widens and weakens while four
// rings follow one another outwards.
void paintSpawnFlash(cairo_t* cr, double w, double h, double t, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / 2, h / 2);
    glowDot(cr, 0, 0, 0.2 + 0.75 * t, c, 1.0 - t * 0.6);
    for (int i = 0; i < 4; ++i) {
        // Each ring trails the one before by 0.12; at t = 1 the radii are 0.95, 0.83, 0.71 and
        // 0.59, each fainter than the last.
        cairo_arc(cr, 0, 0, std::min(0.95, 0.15 + t * 0.8 - i * 0.12), 0, 2 * M_PI);
        setColor(cr, lighten(c, 0.5), std::max(0.0, 0.8 - i * 0.2) * (1.0 - t * 0.5));
        cairo_set_line_width(cr, 0.03);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// A bubble that is clear in the middle and brightens to a white rim, so whatever lies beneath
// stays visible.
void paintForceField(cairo_t* cr, double w, double h, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / 2, h / 2);
    cairo_arc(cr, 0, 0, 0.94, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0.4, 0, 0, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.8, c.r, c.g, c.b, 0.25);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.7);
    cairo_set_source(cr, p);
    // The circle is kept as the path because the glow and the rim stroke reuse it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    glowPath(cr, c, 0.08, 0.15);
    setColor(cr, lighten(c, 0.6), 0.9);
    cairo_set_line_width(cr, 0.02);
    cairo_stroke(cr);
    // Hexagon sheen.
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        // The six shapes only collect in the path here, and the single stroke after the loop draws
        // them together.
        starPath(cr, 0.55 * std::cos(a), 0.55 * std::sin(a), 0.16, 0.14, 3, 0);
    }
    setColor(cr, lighten(c, 0.4), 0.25);
    cairo_set_line_width(cr, 0.012);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Forty short arcs form a spiral around a black disc. Each starts 0.55 radians after the last but
// spans 1.6, so neighbours overlap and read as one swirl, while radius grows from 0.3 to 0.924 and
// orange turns to violet.
void paintBlackHole(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / 2, h / 2);
    for (int i = 0; i < 40; ++i) {
        double a = i * 0.55;
        double r0 = 0.3 + i * 0.016;
        cairo_arc(cr, 0, 0, r0, a, a + 1.6);
        Rgb c = mix(hex(0xFFB347), hex(0x8A3CFF), i / 40.0);
        setColor(cr, c, 0.5 * (1.0 - i / 45.0));
        cairo_set_line_width(cr, 0.03);
        cairo_stroke(cr);
    }
    // The disc goes on after the arcs, so it covers the inner edge of the spiral.
    cairo_arc(cr, 0, 0, 0.32, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0.2, 0, 0, 0.34);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.85, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.8, 0.5, 0.9);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// The seed depends on frame, so tongues differ between frames and flicker, while the same frame
// number gives the same plume again.
void paintFlames(cairo_t* cr, double w, double h, int frame, Rgb hot, Rgb cool) {
    // Centred on the ship, the plume starts at its engines (about three quarters down) and
    // streams out of the bottom of the picture.
    Rng rng(900 + frame);
    cairo_save(cr);
    // Here the box is [0, 1] with the origin at the top left, unlike the centred box of the other
    // effects.
    cairo_scale(cr, w, h);
    const double top = 0.72;
    glowDot(cr, 0.5, top + 0.02, 0.3, hot, 0.5);
    for (int i = 0; i < 5; ++i) {
        double x = 0.5 + (i - 2) * 0.085 + rng.uniform(-0.02, 0.02);
        // The longest tongue ends exactly at the bottom edge, 0.72 + 0.28 = 1; the shortest
        // reaches 0.93.
        double len = (1.0 - top) * rng.uniform(0.75, 1.0);
        double half = 0.07 + rng.uniform(0, 0.03);
        cairo_move_to(cr, x - half, top);
        cairo_curve_to(cr, x - half, top + len * 0.4, x - half * 0.2, top + len * 0.8, x, top + len);
        cairo_curve_to(cr, x + half * 0.2, top + len * 0.8, x + half, top + len * 0.4, x + half, top);
        cairo_close_path(cr);
        // Made anew for each tongue, so the fade to nothing ends at that tongue's own tip.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, top + len);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 0.3, hot.r, hot.g, hot.b, 0.85);
        cairo_pattern_add_color_stop_rgba(p, 1, cool.r, cool.g, cool.b, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    cairo_restore(cr);
}

} // namespace assetgen
