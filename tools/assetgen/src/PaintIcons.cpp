// The icon painters: HUD, pickups, notices, shop items and card pictures.
#include "PaintInternal.h"
#include "Painters.h"
#include "PixelFont.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

namespace {

// Only appends a closed outline to the path; the caller glows and fills it. The two curves mirror
// each other about cx, from the bottom tip at cy + 0.9 s to the notch at cy - 0.35 s and back.
void heartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.2, cy + s * 0.1, cx - s * 0.9, cy - s * 0.9, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 0.9, cx + s * 1.2, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

void skull(cairo_t* cr, Rgb bone, Rgb eyes) {
    // Unit box [-1,1].
    ellipse(cr, 0, -0.15, 0.72, 0.68);
    // Joins the cranium in one path, so glow and shading treat head and jaw as a single shape.
    roundedRect(cr, -0.42, 0.2, 0.84, 0.55, 0.12);
    glowPath(cr, eyes, 0.25, 0.12);
    fillRadial(cr, -0.2, -0.4, 1.4, lighten(bone, 0.6), darken(bone, 0.35));
    // Drops the head outline, which would otherwise be painted again with the first eye socket.
    cairo_new_path(cr);
    for (int s : {-1, 1}) {
        ellipse(cr, s * 0.3, -0.1, 0.2, 0.22);
        setColor(cr, hex(0x120008));
        cairo_fill(cr);
        // The light goes over the dark socket, so it has to follow the fill.
        glowDot(cr, s * 0.3, -0.08, 0.12, eyes);
    }
    polygon(cr, {0, 0.12, -0.1, 0.32, 0.1, 0.32});
    setColor(cr, hex(0x120008));
    cairo_fill(cr);
    // Five dark gaps, 0.14 apart and centred on the jaw, suggest the teeth; they run from -0.31 to
    // 0.31.
    for (int i = -2; i <= 2; ++i) {
        cairo_rectangle(cr, i * 0.14 - 0.03, 0.5, 0.06, 0.22);
        setColor(cr, hex(0x120008), 0.8);
        cairo_fill(cr);
    }
}

// Paints a round badge in the unit box with n upright bullets side by side. n must be at least 1
// for a bullet to appear.
void bulletsBadge(cairo_t* cr, int n, Rgb color) {
    cairo_arc(cr, 0, 0, 0.9, 0, 2 * M_PI);
    glowPath(cr, color, 0.2, 0.12);
    fillRadial(cr, -0.2, -0.3, 1.2, mix(color, hex(0x203050), 0.5), hex(0x060A18));
    setColor(cr, color);
    cairo_set_line_width(cr, 0.07);
    // Stroking also clears the circle from the path, so the bullets start on an empty one.
    cairo_stroke(cr);
    for (int i = 0; i < n; ++i) {
        // Spreads the bullets evenly over -0.36 to 0.36: three stand at -0.36, 0 and 0.36, four at
        // -0.36, -0.12, 0.12 and 0.36. A single bullet is centred separately, since n - 1 would be
        // a zero divisor.
        double x = n == 1 ? 0 : -0.36 + 0.72 * i / (n - 1);
        // From three bullets up they fan out, each leaning away from the centre by a quarter of
        // its offset, at most 0.09 radians. A pair stays parallel.
        double spread = (n >= 3) ? (x * 0.25) : 0;
        cairo_save(cr);
        cairo_translate(cr, x, 0);
        cairo_rotate(cr, spread);
        roundedRect(cr, -0.07, -0.55, 0.14, 0.75, 0.07);
        glowPath(cr, lighten(color, 0.3), 0.18, 0.15);
        setColor(cr, hex(0xFFFFFF));
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// The bolt is one zigzag outline that fades from white at the top to c at the bottom.
void lightning(cairo_t* cr, Rgb c) {
    polygon(cr, {0.15, -0.85, -0.45, 0.1, -0.05, 0.1, -0.2, 0.85, 0.45, -0.15, 0.05, -0.15});
    glowPath(cr, c, 0.25, 0.14);
    fillVertical(cr, -0.85, 0.85, hex(0xFFFFFF), c);
    cairo_new_path(cr);
}

// Both states share the body, straps and lock. The open one puts light, rays and a raised lid
// behind the body, while the closed one adds a domed lid after it.
void chest(cairo_t* cr, bool open) {
    Rgb metal = hex(0xB8C4D8), dark = hex(0x39445C), glow = hex(0x9FD8FF);
    if (open) {
        glowDot(cr, 0, -0.1, 0.95, hex(0xFFF0A0), 0.8);
        for (int i = 0; i < 7; ++i) {
            // Seven rays fan out around straight up, 0.28 radians apart, so the outer ones lean
            // 0.84 to each side. They are filled together after the loop, at one even opacity.
            double a = -M_PI / 2 + (i - 3) * 0.28;
            cairo_move_to(cr, 0, 0.0);
            cairo_line_to(cr, 0.95 * std::cos(a - 0.06), 0.95 * std::sin(a - 0.06));
            cairo_line_to(cr, 0.95 * std::cos(a + 0.06), 0.95 * std::sin(a + 0.06));
            cairo_close_path(cr);
        }
        setColor(cr, hex(0xFFF6C0), 0.35);
        cairo_fill(cr);
        // The lid seen tipped back, wider at its lower edge, painted before the body so that the
        // body's glow falls over it.
        polygon(cr, {-0.8, -0.05, -0.7, -0.55, 0.7, -0.55, 0.8, -0.05});
        fillVertical(cr, -0.55, -0.05, lighten(metal, 0.2), dark);
        cairo_new_path(cr);
    }
    roundedRect(cr, -0.8, 0.0, 1.6, 0.75, 0.08);
    glowPath(cr, glow, 0.2, 0.1);
    fillVertical(cr, 0, 0.75, metal, dark);
    setColor(cr, lighten(glow, 0.5));
    cairo_set_line_width(cr, 0.04);
    cairo_stroke(cr);
    if (!open) {
        cairo_move_to(cr, -0.8, 0.0);
        // With the control points at -0.6 the curve peaks at three quarters of that, -0.45, which
        // is where the lid's gradient starts.
        cairo_curve_to(cr, -0.8, -0.6, 0.8, -0.6, 0.8, 0.0);
        cairo_close_path(cr);
        fillVertical(cr, -0.45, 0, lighten(metal, 0.4), metal);
        setColor(cr, lighten(glow, 0.5));
        // Uses the line width set for the body's outline, so lid and body edges match.
        cairo_stroke(cr);
    }
    for (double x : {-0.5, 0.5}) {
        // On a closed chest the straps also climb over the lid, from -0.42 down to the base at
        // 0.75; on an open one they cover the body only.
        cairo_rectangle(cr, x - 0.07, open ? 0.0 : -0.42, 0.14, open ? 0.75 : 1.17);
        setColor(cr, dark, 0.8);
        cairo_fill(cr);
    }
    // The lock comes last because it lies over the seam between lid and body.
    roundedRect(cr, -0.14, -0.08, 0.28, 0.3, 0.05);
    fillVertical(cr, -0.08, 0.22, hex(0xFFE27A), hex(0xB07A10));
    cairo_new_path(cr);
}

// Gathers palm, fingers and thumb in one path and paints them once. They share one glow and one
// gradient, while the stroke still outlines each part and so separates the fingers.
void handShape(cairo_t* cr, bool pointing) {
    Rgb skin = hex(0xF2D2B6), rim = hex(0x6BE3FF);
    // Palm at the bottom, index finger pointing up.
    roundedRect(cr, -0.45, -0.05, 0.9, 0.85, 0.25);
    roundedRect(cr, -0.14, -0.95, 0.28, 1.0, 0.14);
    // The index finger is always raised. Otherwise the other three are long, with tops at -0.7,
    // -0.53 and -0.36 and a shared lower end at 0.1; when pointing they become short stubs beside
    // the palm.
    if (!pointing)
        for (int i = 0; i < 3; ++i)
            roundedRect(cr, 0.16 + i * 0.0 - 0.02, -0.7 + i * 0.17, 0.26, 0.8 - i * 0.17, 0.12);
    else
        for (int i = 0; i < 3; ++i)
            roundedRect(cr, 0.12 + i * 0.1 - 0.1, -0.15 + i * 0.02, 0.25, 0.42, 0.12);
    // The thumb overlaps the palm's left edge by 0.03, which leaves no gap between the two.
    roundedRect(cr, -0.72, -0.1, 0.3, 0.55, 0.15);
    glowPath(cr, rim, 0.18, 0.12);
    fillVertical(cr, -0.95, 0.8, lighten(skin, 0.2), darken(skin, 0.2));
    setColor(cr, darken(skin, 0.55));
    cairo_set_line_width(cr, 0.035);
    cairo_stroke(cr);
}

// tilt is in radians, positive turning the phone clockwise. Body, screen, ship and button are all
// drawn inside the rotated frame, so they turn together.
void phone(cairo_t* cr, double tilt) {
    cairo_save(cr);
    cairo_rotate(cr, tilt);
    roundedRect(cr, -0.45, -0.85, 0.9, 1.7, 0.14);
    glowPath(cr, hex(0x66CCFF), 0.2, 0.12);
    fillVertical(cr, -0.85, 0.85, hex(0x4A5870), hex(0x1A2030));
    cairo_new_path(cr);
    roundedRect(cr, -0.38, -0.7, 0.76, 1.36, 0.05);
    fillVertical(cr, -0.7, 0.66, hex(0x1C4A8A), hex(0x0A1840));
    cairo_new_path(cr);
    // A small ship on the screen; it has to come after the screen's fill, which would hide it.
    paintPlayerShip(cr, -0.16, -0.05, 0.32, 0.4, 1, false);
    cairo_arc(cr, 0, 0.76, 0.05, 0, 2 * M_PI);
    setColor(cr, hex(0x8090A8));
    cairo_fill(cr);
    cairo_restore(cr);
    // The rotation is already undone here, so the motion mark is placed in the upright unit box. A
    // phone standing straight gets none.
    if (tilt != 0) {
        double s = tilt > 0 ? 1 : -1;
        cairo_arc(cr, 0, 0, 0.95, -M_PI / 2 + s * 0.25, -M_PI / 2 + s * 0.6);
        setColor(cr, hex(0x00FFC8), 0.9);
        cairo_set_line_width(cr, 0.06);
        cairo_stroke(cr);
    }
}

} // namespace

// Declared ahead because sub calls iconUnit and iconUnit calls sub.
static void iconUnit(cairo_t* cr, const std::string& icon);

// Entry point for one icon: maps the unit box, x and y from -1 to 1 with the centre at 0, onto the
// w by h picture and leaves the drawing to iconUnit. Unknown names raise the exception thrown
// there.
void paintIcon(cairo_t* cr, double w, double h, const std::string& icon) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Leaves a margin of 8 percent of the half size for glows that reach past the unit box. In a
    // 100 by 100 picture one unit is 46.
    cairo_scale(cr, w / 2 * 0.92, h / 2 * 0.92);
    iconUnit(cr, icon);
    cairo_restore(cr);
}

// Draws a whole icon as a part of another, centred at (cx, cy) and scaled by s. Composite icons
// must not name each other in a circle, or the recursion would not end.
static void sub(cairo_t* cr, double cx, double cy, double s, const std::string& icon) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    iconUnit(cr, icon);
    cairo_restore(cr);
}

// Chooses the drawing by name and paints it in the unit box with y growing downwards. cairo_save
// does not cover the current path, so a branch that ends with a preserving fill clears the path
// itself; otherwise the shape would leak into whatever is drawn next. A branch may change the
// transform or line settings freely, because both callers wrap it in save and restore.
static void iconUnit(cairo_t* cr, const std::string& icon) {
    if (icon == "shield") {
        // The outline runs clockwise from the top centre, and its left half mirrors the right.
        cairo_move_to(cr, 0, -0.92);
        cairo_curve_to(cr, 0.4, -0.7, 0.7, -0.75, 0.8, -0.7);
        cairo_curve_to(cr, 0.8, 0.1, 0.5, 0.6, 0, 0.92);
        cairo_curve_to(cr, -0.5, 0.6, -0.8, 0.1, -0.8, -0.7);
        cairo_curve_to(cr, -0.7, -0.75, -0.4, -0.7, 0, -0.92);
        cairo_close_path(cr);
        glowPath(cr, hex(0x4AB8FF), 0.25, 0.12);
        fillVertical(cr, -0.9, 0.9, hex(0x7AD0FF), hex(0x123A8A));
        setColor(cr, hex(0xD8F2FF));
        cairo_set_line_width(cr, 0.06);
        cairo_stroke(cr);
        starPath(cr, 0, -0.05, 0.38, 0.16, 5);
        setColor(cr, hex(0xFFFFFF), 0.9);
        cairo_fill(cr);
    } else if (icon == "skull") {
        skull(cr, hex(0xE8E8F0), hex(0x00FFC8));
    } else if (icon == "rampage-skull") {
        // The crossed bars are painted first, so the skull covers the point where they meet.
        for (int s : {-1, 1}) {
            cairo_move_to(cr, s * -0.9, -0.9);
            cairo_line_to(cr, s * 0.9, 0.9);
        }
        setColor(cr, hex(0xFF3030));
        cairo_set_line_width(cr, 0.18);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        glowPath(cr, hex(0xFF2020), 0.4, 0.12);
        cairo_stroke(cr);
        skull(cr, hex(0xFF9A8A), hex(0xFFE030));
    } else if (icon == "helmet") {
        cairo_move_to(cr, -0.8, 0.5);
        cairo_curve_to(cr, -0.85, -0.6, 0.85, -0.6, 0.8, 0.5);
        cairo_line_to(cr, 0.45, 0.85);
        cairo_line_to(cr, -0.45, 0.85);
        cairo_close_path(cr);
        glowPath(cr, hex(0xFF5A3A), 0.25, 0.12);
        fillVertical(cr, -0.6, 0.85, hex(0xA0A8C0), hex(0x30384C));
        cairo_new_path(cr);
        // One horn is described for the right side and s mirrors it to the left.
        for (int s : {-1, 1}) {
            cairo_move_to(cr, s * 0.55, -0.3);
            cairo_curve_to(cr, s * 0.95, -0.45, s * 0.95, -0.8, s * 0.85, -0.98);
            cairo_curve_to(cr, s * 0.75, -0.7, s * 0.65, -0.55, s * 0.4, -0.45);
            cairo_close_path(cr);
            fillVertical(cr, -1, -0.3, hex(0xFFF0D0), hex(0xC09060));
            cairo_new_path(cr);
        }
        // The dark visor slit spans 0.05 to 0.3, and the two glowing eyes sit inside it at 0.17.
        polygon(cr, {-0.55, 0.05, 0.55, 0.05, 0.4, 0.3, -0.4, 0.3});
        setColor(cr, hex(0x100810));
        cairo_fill(cr);
        glowDot(cr, -0.25, 0.17, 0.14, hex(0xFF3020));
        glowDot(cr, 0.25, 0.17, 0.14, hex(0xFF3020));
    } else if (icon == "bomb") {
        // The ball is shifted to the lower left to make room for the cap, fuse and spark at the
        // upper right.
        cairo_arc(cr, -0.08, 0.12, 0.72, 0, 2 * M_PI);
        glowPath(cr, hex(0xFF4040), 0.25, 0.12);
        fillRadial(cr, -0.35, -0.15, 1.1, hex(0x8090B0), hex(0x10121C));
        cairo_new_path(cr);
        roundedRect(cr, 0.2, -0.72, 0.3, 0.3, 0.05);
        setColor(cr, hex(0x5A6478));
        cairo_fill(cr);
        cairo_move_to(cr, 0.38, -0.7);
        cairo_curve_to(cr, 0.5, -0.95, 0.7, -0.8, 0.75, -0.9);
        setColor(cr, hex(0xC8A060));
        cairo_set_line_width(cr, 0.06);
        cairo_stroke(cr);
        glowDot(cr, 0.78, -0.9, 0.22, hex(0xFFD040));
        // A pale highlight at the same point as the centre of the ball's gradient.
        ellipse(cr, -0.35, -0.15, 0.15, 0.1);
        setColor(cr, hex(0xFFFFFF), 0.5);
        cairo_fill(cr);
    } else if (icon == "mine") {
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4;
            // Spikes stand 45 degrees apart with their tips at 0.98. Their bases at 0.5 lie inside
            // the ball of radius 0.62 painted afterwards, so no joint shows.
            polygon(cr, {0.5 * std::cos(a - 0.25), 0.5 * std::sin(a - 0.25), 0.98 * std::cos(a),
                         0.98 * std::sin(a), 0.5 * std::cos(a + 0.25), 0.5 * std::sin(a + 0.25)});
        }
        setColor(cr, hex(0xD0D8E8));
        cairo_fill(cr);
        cairo_arc(cr, 0, 0, 0.62, 0, 2 * M_PI);
        glowPath(cr, hex(0xFF40C0), 0.3, 0.12);
        fillRadial(cr, -0.2, -0.25, 0.9, hex(0xB060FF), hex(0x200840));
        cairo_new_path(cr);
        glowDot(cr, 0, 0, 0.35, hex(0xFF60D0));
    } else if (icon == "coin") {
        coinUnit(cr, 0);
    } else if (icon == "diamond") {
        polygon(cr, {-0.55, -0.45, 0.55, -0.45, 0.9, -0.05, 0, 0.92, -0.9, -0.05});
        glowPath(cr, hex(0x00FFAA), 0.3, 0.12);
        fillVertical(cr, -0.45, 0.9, hex(0xB8FFF0), hex(0x008A6A));
        setColor(cr, hex(0xE8FFFA));
        cairo_set_line_width(cr, 0.05);
        cairo_stroke(cr);
        // Two translucent white facets over the finished stone: the upper band here, then the
        // middle wedge down to the tip.
        polygon(cr, {-0.9, -0.05, 0.9, -0.05, 0.55, -0.45, -0.55, -0.45});
        setColor(cr, hex(0xFFFFFF), 0.35);
        cairo_fill(cr);
        polygon(cr, {-0.3, -0.05, 0, 0.92, 0.3, -0.05});
        setColor(cr, hex(0xFFFFFF), 0.25);
        cairo_fill(cr);
    } else if (icon == "check") {
        cairo_move_to(cr, -0.75, 0.0);
        cairo_line_to(cr, -0.25, 0.55);
        cairo_line_to(cr, 0.8, -0.6);
        // Round caps add half the line width beyond each end, so the right end at 0.8 reaches 0.93
        // and stays in the box.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        glowPath(cr, hex(0x40FF80), 0.6, 0.14);
        setColor(cr, hex(0x7CFF9E));
        cairo_set_line_width(cr, 0.26);
        cairo_stroke(cr);
    } else if (icon == "life") {
        heartPath(cr, 0, 0.05, 0.85);
        glowPath(cr, hex(0xFF3060), 0.3, 0.12);
        fillRadial(cr, -0.3, -0.3, 1.3, hex(0xFF9AB0), hex(0x9A0020));
        cairo_new_path(cr);
        labelText(cr, "+1", 0, 0.05, 1.0, 0.5, hex(0xFFFFFF));
    } else if (icon == "autofire") {
        bulletsBadge(cr, 1, hex(0xFFB020));
        // The letter comes after the badge, so it stays readable over the lower right of the rim.
        labelText(cr, "A", 0.45, 0.45, 0.6, 0.55, hex(0xFFE080));
    } else if (icon == "double" || icon == "triple" || icon == "quad") {
        // The bullet count follows from the name and also selects the badge colour: blue for two,
        // green for three, pink for four.
        int n = icon == "double" ? 2 : (icon == "triple" ? 3 : 4);
        bulletsBadge(cr, n, n == 2 ? hex(0x40C8FF) : (n == 3 ? hex(0x60FF80) : hex(0xFF50D0)));
    } else if (icon == "icon-bomb") {
        cairo_arc(cr, 0, 0, 0.95, 0, 2 * M_PI);
        fillRadial(cr, 0, 0, 1, hex(0x501422), hex(0x100408));
        setColor(cr, hex(0xFF4060));
        cairo_set_line_width(cr, 0.05);
        cairo_stroke(cr);
        // Scaled to 0.72, the bomb's ball has a radius of about 0.52 and fits well inside the
        // ring.
        sub(cr, 0, 0.05, 0.72, "bomb");
    } else if (icon == "finger" || icon == "hand") {
        handShape(cr, icon == "finger");
    } else if (icon == "arrow" || icon == "arrow-right") {
        // The shape points left; the right-hand version flips the x axis before it is drawn. The
        // flip is not undone here but by the caller's restore.
        if (icon == "arrow-right")
            cairo_scale(cr, -1, 1);
        polygon(cr, {-0.95, 0, -0.1, -0.8, -0.1, -0.35, 0.9, -0.35, 0.9, 0.35, -0.1, 0.35, -0.1, 0.8});
        glowPath(cr, hex(0x00FFC8), 0.25, 0.12);
        setColor(cr, hex(0xC8FFF0));
        cairo_fill(cr);
    } else if (icon == "play-arrow") {
        polygon(cr, {-0.6, -0.9, 0.85, 0, -0.6, 0.9});
        glowPath(cr, hex(0xFFFFFF), 0.25, 0.15);
        setColor(cr, hex(0xFFFFFF));
        cairo_fill(cr);
    } else if (icon == "joystick") {
        // Built from the bottom up: base, stick, then ball, each covering the end of the part
        // before.
        ellipse(cr, 0, 0.6, 0.85, 0.3);
        fillVertical(cr, 0.3, 0.9, hex(0x5A6A88), hex(0x1A2238));
        cairo_new_path(cr);
        roundedRect(cr, -0.08, -0.4, 0.16, 1.0, 0.08);
        setColor(cr, hex(0x9AA8C0));
        cairo_fill(cr);
        cairo_arc(cr, 0, -0.55, 0.35, 0, 2 * M_PI);
        glowPath(cr, hex(0xFF4060), 0.25, 0.12);
        fillRadial(cr, -0.12, -0.67, 0.45, hex(0xFFB0C0), hex(0xB00020));
        cairo_new_path(cr);
    } else if (icon == "joystick-ball") {
        cairo_arc(cr, 0, 0, 0.82, 0, 2 * M_PI);
        glowPath(cr, hex(0x00FFC8), 0.3, 0.12);
        fillRadial(cr, -0.3, -0.3, 1.2, hex(0xE0FFF8), hex(0x00806A));
        cairo_new_path(cr);
    } else if (icon == "joystick-shadow") {
        cairo_arc(cr, 0, 0, 0.9, 0, 2 * M_PI);
        setColor(cr, hex(0x000814), 0.45);
        // The dark disc is filled first and its path kept for the ring around it.
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x00FFC8), 0.6);
        cairo_set_line_width(cr, 0.04);
        cairo_stroke(cr);
        cairo_arc(cr, 0, 0, 0.6, 0, 2 * M_PI);
        setColor(cr, hex(0x00FFC8), 0.25);
        // The inner ring reuses the outer ring's line width and differs only in opacity.
        cairo_stroke(cr);
    } else if (icon == "chest-closed" || icon == "chest-open") {
        chest(cr, icon == "chest-open");
    } else if (icon == "ships-left") {
        // This box matches the unit box in height and is slightly narrower, centred on 0.
        paintPlayerShip(cr, -0.85, -1, 1.7, 2, 1, true);
    } else if (icon == "toggle") {
        cairo_arc(cr, 0, 0, 0.85, 0, 2 * M_PI);
        glowPath(cr, hex(0x00FFC8), 0.2, 0.12);
        setColor(cr, hex(0x0A1A24), 0.85);
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x00FFC8));
        cairo_set_line_width(cr, 0.07);
        cairo_stroke(cr);
        // The chevron takes its colour from the ring above and changes only the line width and
        // caps.
        cairo_move_to(cr, 0.2, -0.4);
        cairo_line_to(cr, -0.25, 0);
        cairo_line_to(cr, 0.2, 0.4);
        cairo_set_line_width(cr, 0.16);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else if (icon == "clock") {
        cairo_arc(cr, 0, 0, 0.8, 0, 2 * M_PI);
        glowPath(cr, hex(0x60C0FF), 0.25, 0.12);
        fillRadial(cr, -0.2, -0.2, 1, hex(0xE8F4FF), hex(0x5080B0));
        setColor(cr, hex(0x203050));
        cairo_set_line_width(cr, 0.08);
        cairo_stroke(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -0.55);
        // Going back to the centre starts a separate line, so both hands are drawn by one stroke.
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0.38, 0.15);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else if (icon == "speed") {
        for (int i = 0; i < 3; ++i) {
            // Three notched arrowheads, each 0.5 further right, turn whiter and more solid: the
            // opacities are 0.5, 0.75 and 1.
            polygon(cr, {-0.8 + i * 0.5, -0.7, -0.3 + i * 0.5, 0, -0.8 + i * 0.5, 0.7, -0.6 + i * 0.5, 0,
                         -0.8 + i * 0.5, -0.7});
            setColor(cr, mix(hex(0x40E0FF), hex(0xFFFFFF), i / 3.0), 0.5 + i * 0.25);
            cairo_fill(cr);
        }
    } else if (icon == "magnet") {
        cairo_arc(cr, 0, -0.05, 0.6, M_PI, 2 * M_PI);
        cairo_line_to(cr, 0.6, 0.6);
        // Starts the left leg where the arc began. The bar itself is only a very wide stroke along
        // the arc and the two legs.
        cairo_move_to(cr, -0.6, -0.05);
        cairo_line_to(cr, -0.6, 0.6);
        glowPath(cr, hex(0xFF4060), 0.6, 0.1);
        setColor(cr, hex(0xE03040));
        cairo_set_line_width(cr, 0.32);
        cairo_stroke(cr);
        for (int s : {-1, 1}) {
            // The pole tips are as wide as the stroke, 0.32, and cover the ends of the legs at
            // 0.6.
            cairo_rectangle(cr, s * 0.6 - 0.16, 0.45, 0.32, 0.3);
            setColor(cr, hex(0xE8ECF4));
            cairo_fill(cr);
        }
    } else if (icon == "control") {
        starPath(cr, 0, 0, 0.9, 0.38, 4, 0);
        glowPath(cr, hex(0xB070FF), 0.25, 0.12);
        fillRadial(cr, 0, 0, 0.9, hex(0xFFFFFF), hex(0x7030D0));
        cairo_new_path(cr);
        // The dark dot goes over the middle of the star once the gradient is finished.
        cairo_arc(cr, 0, 0, 0.2, 0, 2 * M_PI);
        setColor(cr, hex(0x200040));
        cairo_fill(cr);
    } else if (icon == "super") {
        lightning(cr, hex(0xFFD020));
    } else if (icon == "forcefield") {
        cairo_save(cr);
        // paintForceField expects a box that starts at (0, 0), so the origin moves to the corner
        // and a 2 by 2 box then covers the unit box.
        cairo_translate(cr, -1, -1);
        paintForceField(cr, 2, 2, hex(0x40C8FF));
        cairo_restore(cr);
        sub(cr, 0, 0.05, 0.5, "ships-left");
    } else if (icon == "x2-coins" || icon == "x2-crystals" || icon == "x2-score") {
        if (icon == "x2-coins") {
            sub(cr, -0.3, -0.25, 0.62, "coin");
            // The second coin overlaps the first to form a small pile.
            sub(cr, 0.05, -0.1, 0.62, "coin");
        } else if (icon == "x2-crystals") {
            sub(cr, -0.3, -0.25, 0.62, "diamond");
            sub(cr, 0.1, -0.1, 0.62, "diamond");
        } else {
            starPath(cr, -0.15, -0.2, 0.75, 0.34, 5);
            glowPath(cr, hex(0xFF4040), 0.3, 0.12);
            fillRadial(cr, -0.15, -0.4, 0.9, hex(0xFFE0A0), hex(0xFF3030));
            cairo_new_path(cr);
        }
        // All three variants share this label, painted last so that it lies over the pictures.
        labelText(cr, "x2", 0.45, 0.55, 0.9, 0.5, hex(0xFFFFFF));
    } else if (icon.rfind("smartphone-", 0) == 0) {
        int k = icon.back() - '0';
        // The last character picks the pose: 1 stands upright, 2 leans left, and any other ending
        // leans right, so a name with this prefix never reaches the exception below.
        phone(cr, k == 1 ? 0.0 : (k == 2 ? -0.35 : 0.35));
    } else {
        // A mistyped name stops the run with a message instead of leaving an empty picture.
        throw std::runtime_error("unknown icon \"" + icon + "\"");
    }
}

} // namespace assetgen
