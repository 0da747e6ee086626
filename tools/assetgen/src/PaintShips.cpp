// Player ships, enemies, birds, eggs and bosses.
#include "Painters.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Draws the ships, enemies, birds, eggs and bosses as layered vector shapes, coloured by Palette
// values from the small functions at the top. Each painter moves and scales the context to a small
// design box, builds a path, and mostly hands it to hullFill, which adds the glow, the shading and
// the bright edge and uses the path up. Parts painted later cover the joints of earlier ones, so
// the order of the blocks matters. Animation comes in through arguments such as phase, wing and
// pulse; nothing is remembered between calls.
Palette paletteEarth() {
    return {hex(0x2FBF6A), hex(0x9DFFB8), hex(0x0B3B24), hex(0xD8FF4D), hex(0x5CFF9E)};
}
// The five colours reach Palette by position, as in the other palette functions, so their order
// matters.
Palette paletteMars() {
    return {hex(0xC8402A), hex(0xFF9A6E), hex(0x3E0F0A), hex(0xFFC34D), hex(0xFF5A3A)};
}
Palette paletteJupiter() {
    return {hex(0xD9822B), hex(0xFFD29A), hex(0x4A2308), hex(0xFFF06A), hex(0xFFA040)};
}
Palette paletteSaturn() {
    return {hex(0xB89A3E), hex(0xF6E3A0), hex(0x33280A), hex(0xB77BFF), hex(0xE8C95A)};
}
Palette paletteUranus() {
    return {hex(0x35BFC4), hex(0xC8FFFF), hex(0x07363A), hex(0xFF6AD5), hex(0x7CF7FF)};
}
Palette paletteNeptune() {
    return {hex(0x3152E0), hex(0xA9C2FF), hex(0x0A1446), hex(0x6BFFE1), hex(0x5A7CFF)};
}
Palette paletteFire() {
    return {hex(0xFF7A1A), hex(0xFFE9A0), hex(0x5A1000), hex(0xFFFFFF), hex(0xFF4A00)};
}
Palette paletteGold() {
    return {hex(0xF5C518), hex(0xFFF3A6), hex(0x6B4A00), hex(0xFFFFFF), hex(0xFFD84A)};
}

namespace {

/// The outline of ship 2 in design units: 2.4 pixels across at its size on a 540-wide screen,
/// half of them outside the hull.
constexpr double kShipOutline = 14;

// Builds a teardrop that is 2w wide at its base, white there, hot at a quarter of its length and
// fading to a transparent cool at the tip. A negative len turns both the shape and the gradient
// towards -y, which paintEnemy uses.
void flame(cairo_t* cr, double x, double y, double w, double len, Rgb hot, Rgb cool) {
    // A flame pointing +y from (x, y).
    cairo_save(cr);
    cairo_move_to(cr, x - w, y);
    cairo_curve_to(cr, x - w * 0.8, y + len * 0.5, x - w * 0.2, y + len * 0.8, x, y + len);
    cairo_curve_to(cr, x + w * 0.2, y + len * 0.8, x + w * 0.8, y + len * 0.5, x + w, y);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + len);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.25, hot.r, hot.g, hot.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, cool.r, cool.g, cool.b, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Expects the finished outline as the current path and leaves no path behind, because the last
// stroke consumes it. A caller that needs the outline again has to copy it first. The glow goes
// first so that the fill covers its inner part.
void hullFill(cairo_t* cr, Rgb base, Rgb light, Rgb dark, Rgb glow, double lw) {
    glowPath(cr, glow, lw * 6, 0.10, 4);
    // The gradient is tied to the [-1, 1] box and not to the single part, so parts painted in the
    // same coordinates share one light from the upper left. It turns with the context when an
    // enemy is rotated.
    cairo_pattern_t* p = cairo_pattern_create_linear(-1, -1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColor(cr, lighten(glow, 0.4), 0.9);
    cairo_set_line_width(cr, lw);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

/// A dark line along the edge of `hull` (a path copied in the ship's own coordinates), `width`
/// design units across: it parts an orange hull from a tan planet of the same hue, where the hull's
/// own shading has nothing darker than the planet's bands. `w` and `h` undo the ship's unequal
/// scale so the line is as wide on the sides as at the nose.
void outlineHull(cairo_t* cr, const cairo_path_t* hull, double w, double h, Rgb c, double width) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, hull);
    // Has to follow the append: cairo fixes the path's points when they are added, while the pen
    // is shaped by the scale at stroke time. With w = 200 and h = 300 the ship's scale is (100,
    // 300), and multiplying by (0.01, 1/300) gives (1, 1), an even pen.
    cairo_scale(cr, 2 / w, 1 / h);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Takes x, y pairs, so the count has to be even. The left side is added from the last pair back to
// the first, which keeps the outline running in one direction: {0, 0, 1, 2} gains (-1, 2) and (0,
// 0). A last point off the axis is joined straight across to its mirror image.
void mirrorPoly(cairo_t* cr, const std::vector<double>& half) {
    // half: points of the right side from top to bottom; the left side is mirrored.
    std::vector<double> pts = half;
    for (std::size_t i = half.size(); i >= 2; i -= 2) {
        pts.push_back(-half[i - 2]);
        pts.push_back(half[i - 1]);
    }
    polygon(cr, pts);
}

} // namespace

// Here x and y are the top left corner of the ship's box. Inside, x runs from -1 to 1 and y from 0
// at the nose to 1 at the flame tips. Kinds 1 and 2 have their own looks and another value gives
// the violet ship.
void paintPlayerShip(cairo_t* cr, double x, double y, double w, double h, int kind, bool withFlame) {
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y);
    cairo_scale(cr, w / 2, h);
    const double lw = 0.012;
    Rgb base, light, dark, glow, hot = hex(0x8AE8FF);
    if (kind == 1) {
        base = hex(0x2AA8E0), light = hex(0xC9F4FF), dark = hex(0x0A2A55), glow = hex(0x33E0FF);
        if (withFlame) {
            // Flames come before the hull so that it hides their roots: they start at 0.8, while
            // the tail reaches 0.84. A length of 0.2 ends them at the lower edge of the box.
            flame(cr, -0.16, 0.8, 0.08, 0.2, hot, hex(0x2060FF));
            flame(cr, 0.16, 0.8, 0.08, 0.2, hot, hex(0x2060FF));
        }
        mirrorPoly(cr, {0, 0.0, 0.1, 0.16, 0.16, 0.42, 0.5, 0.62, 0.96, 0.74, 0.94, 0.8, 0.3, 0.76, 0.24,
                        0.84, 0.06, 0.84});
        hullFill(cr, base, light, dark, glow, lw);
        mirrorPoly(cr, {0.5, 0.62, 0.54, 0.5, 0.6, 0.64});
        setColor(cr, hex(0xFF4A6A));
        cairo_fill(cr);
    } else if (kind == 2) {
        base = hex(0xE07A1F), light = hex(0xFFE1B0), dark = hex(0xA04A10), glow = hex(0xFFB040);
        hot = hex(0xFFE08A);
        if (withFlame) {
            flame(cr, -0.36, 0.82, 0.1, 0.18, hot, hex(0xFF3000));
            flame(cr, 0.36, 0.82, 0.1, 0.18, hot, hex(0xFF3000));
        }
        mirrorPoly(cr, {0,    0.02, 0.14, 0.12, 0.2,  0.3,  0.42, 0.3,  0.5,  0.2,  0.58, 0.34, 0.52, 0.5,
                        0.98, 0.66, 0.98, 0.76, 0.48, 0.78, 0.46, 0.84, 0.26, 0.84, 0.22, 0.76, 0,    0.8});
        // Copied now because hullFill's final stroke clears the path. The copy is in the ship's
        // coordinates, as outlineHull expects.
        cairo_path_t* hull = cairo_copy_path(cr);
        hullFill(cr, base, light, dark, glow, lw);
        for (double sx : {-1.0, 1.0}) {
            roundedRect(cr, sx * 0.36 - 0.09, 0.52, 0.18, 0.3, 0.06);
            setColor(cr, darken(base, 0.35));
            cairo_fill(cr);
        }
        // Comes after the engine pods so that they cannot cover the dark line.
        outlineHull(cr, hull, w, h, hex(0x100600), kShipOutline);
        // cairo_copy_path hands ownership to the caller, so the copy has to be freed here.
        cairo_path_destroy(hull);
    } else {
        base = hex(0xB03AE0), light = hex(0xF4C8FF), dark = hex(0x2E0548), glow = hex(0xE86BFF);
        hot = hex(0xFFB0FF);
        if (withFlame) {
            flame(cr, 0, 0.82, 0.1, 0.18, hot, hex(0x8000FF));
            flame(cr, -0.5, 0.78, 0.06, 0.16, hot, hex(0x8000FF));
            flame(cr, 0.5, 0.78, 0.06, 0.16, hot, hex(0x8000FF));
        }
        mirrorPoly(cr, {0,   0.0,  0.12, 0.2,  0.3, 0.34, 0.62, 0.14, 0.98, 0.22, 0.8,
                        0.5, 0.64, 0.8,  0.52, 0.7, 0.36, 0.66, 0.16, 0.84, 0,    0.82});
        hullFill(cr, base, light, dark, glow, lw);
        mirrorPoly(cr, {0.62, 0.14, 0.98, 0.22, 0.9, 0.3, 0.66, 0.24});
        setColor(cr, hex(0x40FFE0), 0.9);
        cairo_fill(cr);
    }
    // Cockpit.
    ellipse(cr, 0, kind == 2 ? 0.3 : 0.34, kind == 2 ? 0.11 : 0.09, 0.12);
    fillRadial(cr, -0.03, 0.3, 0.14, hex(0xFFFFFF), hex(0x1A4070));
    cairo_new_path(cr);
    cairo_restore(cr);
}

// Turns a direction name into the rotation for a shape that points down when unrotated. Positive
// angles turn clockwise on screen because y points down, so "left" is a quarter turn and "right"
// is minus a quarter turn. An unknown name gives 0, the same as "down".
double directionAngle(const std::string& dir) {
    const double q = M_PI / 4;
    if (dir == "down")
        return 0;
    if (dir == "left-down")
        return q;
    if (dir == "left")
        return 2 * q;
    if (dir == "left-up")
        return 3 * q;
    if (dir == "up")
        return 4 * q;
    if (dir == "right-up")
        return -3 * q;
    if (dir == "right")
        return -2 * q;
    if (dir == "right-down")
        return -q;
    return 0;
}

namespace {

// Paints one enemy in the [-1, 1] box with its front towards +y, which is what directionAngle's
// zero assumes. Shapes 0 to 4 have their own look and another number gives the walker.
void enemyShape(cairo_t* cr, const EnemyLook& L, double lw) {
    const Palette& p = L.pal;
    // side is -1 for the picture's left half and 1 for the right, before any rotation. In the
    // shapes below the wings come before the body, so with one missing the body still looks whole.
    auto wingOn = [&](int side) {
        return L.wings == Wings::Both || (side < 0 && L.wings == Wings::LeftOnly) ||
               (side > 0 && L.wings == Wings::RightOnly);
    };
    switch (L.shape) {
    case 0: { // insect fighter
        for (int s : {-1, 1}) {
            if (!wingOn(s))
                continue;
            polygon(cr, {s * 0.2, 0.1, s * 0.95, -0.45, s * 0.9, -0.1, s * 0.7, 0.25, s * 0.25, 0.35});
            hullFill(cr, p.base, p.light, p.dark, p.glow, lw);
            // The leg belongs to the wing's side and vanishes with it, because the check above
            // skips the rest of the pass.
            polygon(cr, {s * 0.25, 0.45, s * 0.5, 0.85, s * 0.35, 0.9, s * 0.14, 0.55});
            hullFill(cr, p.dark, p.base, p.dark, p.glow, lw);
        }
        ellipse(cr, 0, -0.05, 0.28, 0.62);
        hullFill(cr, p.base, p.light, p.dark, p.glow, lw);
        ellipse(cr, 0, 0.5, 0.2, 0.2);
        hullFill(cr, p.dark, p.base, p.dark, p.glow, lw);
        for (int s : {-1, 1}) {
            glowDot(cr, s * 0.09, 0.56, 0.12, p.accent);
            ellipse(cr, s * 0.09, 0.56, 0.04, 0.05);
            setColor(cr, hex(0xFFFFFF));
            cairo_fill(cr);
        }
        break;
    }
    case 1: { // saucer with a beak
        for (int s : {-1, 1})
            if (wingOn(s)) {
                polygon(cr, {s * 0.3, -0.3, s * 0.7, -0.9, s * 0.5, -0.3});
                hullFill(cr, p.dark, p.base, p.dark, p.glow, lw);
            }
        ellipse(cr, 0, 0, 0.92, 0.58);
        hullFill(cr, p.base, p.light, p.dark, p.glow, lw);
        polygon(cr, {-0.18, 0.45, 0, 0.95, 0.18, 0.45});
        hullFill(cr, p.accent, lighten(p.accent, 0.5), p.base, p.glow, lw);
        ellipse(cr, 0, -0.05, 0.34, 0.26);
        fillRadial(cr, -0.08, -0.12, 0.4, lighten(p.accent, 0.7), p.dark);
        cairo_new_path(cr);
        for (int i = 0; i < 6; ++i) {
            double a = M_PI * (0.15 + i * 0.14);
            glowDot(cr, 0.74 * std::cos(a + M_PI / 2 + 1.2), 0.42 * std::sin(a + 1.2) * 0.9, 0.09, p.accent);
        }
        break;
    }
    case 2: { // winged hull with detachable wings
        for (int s : {-1, 1}) {
            if (!wingOn(s))
                continue;
            cairo_move_to(cr, s * 0.22, -0.3);
            cairo_curve_to(cr, s * 0.7, -0.75, s * 1.0, -0.3, s * 0.98, 0.2);
            cairo_curve_to(cr, s * 0.8, 0.05, s * 0.6, 0.35, s * 0.22, 0.3);
            cairo_close_path(cr);
            hullFill(cr, p.base, p.light, p.dark, p.glow, lw);
            for (int k = 0; k < 3; ++k) {
                // The three ribs get shorter and flatter from k = 0 to 2. They are gathered in one
                // path and stroked after the loop, on top of the wing's shading.
                cairo_move_to(cr, s * 0.3, -0.15 + k * 0.12);
                cairo_line_to(cr, s * (0.8 - k * 0.1), -0.35 + k * 0.2);
            }
            setColor(cr, p.accent, 0.8);
            cairo_set_line_width(cr, lw * 1.5);
            cairo_stroke(cr);
        }
        mirrorPoly(cr, {0, -0.8, 0.2, -0.6, 0.26, 0.2, 0.16, 0.7, 0, 0.92});
        hullFill(cr, p.dark, p.base, p.dark, p.glow, lw);
        ellipse(cr, 0, 0.35, 0.1, 0.16);
        fillRadial(cr, 0, 0.35, 0.18, hex(0xFFFFFF), p.accent);
        cairo_new_path(cr);
        break;
    }
    case 3: { // phoenix: a bird of light
        for (int s : {-1, 1}) {
            if (!wingOn(s))
                continue;
            cairo_move_to(cr, s * 0.12, 0.2);
            cairo_curve_to(cr, s * 0.5, 0.5, s * 0.95, 0.3, s * 0.98, -0.2);
            cairo_curve_to(cr, s * 0.8, -0.05, s * 0.7, -0.5, s * 0.55, -0.7);
            cairo_curve_to(cr, s * 0.45, -0.35, s * 0.3, -0.25, s * 0.1, -0.3);
            cairo_close_path(cr);
            hullFill(cr, p.base, p.light, p.dark, p.glow, lw);
        }
        // The tail feathers point to -y, away from the beak at +y. They are painted after the
        // wings and before the body, which covers the point where they meet.
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, k * 0.05, -0.4);
            cairo_curve_to(cr, k * 0.2, -0.7, k * 0.35, -0.8, k * 0.25, -0.98);
            cairo_curve_to(cr, k * 0.1, -0.8, 0, -0.7, -k * 0.05, -0.4);
            cairo_close_path(cr);
            hullFill(cr, p.accent, lighten(p.accent, 0.6), p.base, p.glow, lw);
        }
        ellipse(cr, 0, 0.05, 0.16, 0.5);
        hullFill(cr, p.light, hex(0xFFFFFF), p.base, p.glow, lw);
        polygon(cr, {-0.08, 0.5, 0, 0.75, 0.08, 0.5});
        setColor(cr, p.accent);
        cairo_fill(cr);
        glowDot(cr, 0, 0.4, 0.1, hex(0xFFFFFF));
        break;
    }
    case 4: { // delta fighter
        for (int s : {-1, 1})
            if (wingOn(s)) {
                // Each half reaches the centre line, so the two wings touch there. The narrow hull
                // painted afterwards hides the seam.
                polygon(cr, {0, 0.8, s * 0.95, -0.55, s * 0.55, -0.7, 0, -0.45});
                hullFill(cr, p.base, p.light, p.dark, p.glow, lw);
                roundedRect(cr, s * 0.62 - 0.08, -0.55, 0.16, 0.5, 0.06);
                hullFill(cr, p.dark, p.base, p.dark, p.glow, lw);
            }
        mirrorPoly(cr, {0, 0.95, 0.18, 0.3, 0.2, -0.7, 0, -0.6});
        hullFill(cr, p.dark, p.base, p.dark, p.glow, lw);
        ellipse(cr, 0, 0.25, 0.09, 0.2);
        fillRadial(cr, 0, 0.25, 0.22, hex(0xFFFFFF), p.accent);
        cairo_new_path(cr);
        break;
    }
    default: { // heavy armoured walker
        for (int s : {-1, 1})
            if (wingOn(s)) {
                roundedRect(cr, s * 0.78 - 0.16, -0.6, 0.32, 1.2, 0.12);
                hullFill(cr, p.dark, p.base, p.dark, p.glow, lw);
                // The barrel starts at 0.5, inside the side pod that ends at 0.6, and sticks out
                // to 0.9.
                roundedRect(cr, s * 0.78 - 0.05, 0.5, 0.1, 0.4, 0.04);
                hullFill(cr, p.accent, lighten(p.accent, 0.5), p.base, p.glow, lw);
            }
        polygon(cr, {0, 0.9, 0.6, 0.45, 0.6, -0.45, 0, -0.9, -0.6, -0.45, -0.6, 0.45});
        hullFill(cr, p.base, p.light, p.dark, p.glow, lw);
        starPath(cr, 0, 0.05, 0.3, 0.15, 6, 0.26);
        fillRadial(cr, 0, 0.05, 0.3, hex(0xFFFFFF), p.accent);
        cairo_new_path(cr);
        break;
    }
    }
}

} // namespace

// Sets up position, turn and tilt, then lets enemyShape do the drawing. The smaller side of the
// picture sets the size, so the enemy is not stretched in an oblong one.
void paintEnemy(cairo_t* cr, double w, double h, const EnemyLook& look) {
    const double r = std::min(w, h) / 2;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    if (look.glow > 1.0)
        glowDot(cr, 0, 0, r, look.pal.glow, std::min(1.0, (look.glow - 1.0)));
    // Leaves 20% around the shape for glow and flames. It comes after the halo, which is meant to
    // fill the full radius.
    cairo_scale(cr, r * 0.8, r * 0.8);
    cairo_rotate(cr, look.angle);
    if (look.bank != 0) {
        cairo_matrix_t m;
        // Fakes a roll by narrowing and slanting: x becomes (1 - 0.22|bank|) x + 0.18 bank y, and
        // y stays. A bank of 1 gives 0.78x + 0.18y. It follows the rotation, so the tilt acts
        // along the enemy's own axes.
        cairo_matrix_init(&m, 1 - 0.22 * std::abs(look.bank), 0, 0.18 * look.bank, 1, 0, 0);
        cairo_transform(cr, &m);
    }
    if (look.boost) {
        // The negative length sends the flame backwards. Its tip lies at -0.75 - 0.5 = -1.25,
        // which after the 0.8 scale is exactly the radius r, so a longer flame could leave the
        // picture.
        flame(cr, 0, -0.75, 0.22, -0.5, look.pal.accent, look.pal.glow);
        flame(cr, -0.0, -0.7, 0.1, -0.35, hex(0xFFFFFF), look.pal.accent);
    }
    enemyShape(cr, look, 0.025);
    if (look.bank != 0) {
        // Lights the side opposite to the sign of bank: a positive bank lights x -0.7. The y of
        // -0.2 places it a little behind the middle.
        glowDot(cr, look.bank > 0 ? -0.7 : 0.7, -0.2, 0.25, look.pal.accent, 0.8);
    }
    cairo_restore(cr);
}

// wing sets the height of the wings and emerge the size of the whole bird. The picture is centred,
// with the head towards +y like the enemies.
void paintBird(cairo_t* cr, double w, double h, const Palette& p, double wing, double emerge) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / 2, h / 2);
    const double lw = 0.012;
    // Shrinks the bird about the centre, line widths included. emerge has to be different from 0,
    // since cairo rejects a scale that cannot be inverted and the context then stays in an error
    // state.
    cairo_scale(cr, emerge, emerge);
    for (int s : {-1, 1}) {
        // The height of the wing tip: wing 0 gives 0.25, below the middle, and wing 1 gives -0.35,
        // raised. The other points on the outer wing are offsets from it, while the root stays
        // fixed to the body.
        double up = 0.25 - wing * 0.6;
        cairo_move_to(cr, s * 0.15, -0.1);
        cairo_curve_to(cr, s * 0.45, up - 0.25, s * 0.8, up - 0.3, s * 0.98, up);
        cairo_curve_to(cr, s * 0.85, up + 0.15, s * 0.8, up + 0.3, s * 0.7, up + 0.4);
        cairo_curve_to(cr, s * 0.55, up + 0.3, s * 0.5, 0.35, s * 0.15, 0.3);
        cairo_close_path(cr);
        hullFill(cr, p.base, p.light, p.dark, p.glow, lw);
        for (int f = 0; f < 4; ++f) {
            double fx = 0.35 + f * 0.15;
            // A feather's start follows the wing in proportion to its distance from the body. With
            // up = -0.35 the feather at 0.35 is moved by -0.125 and the one at 0.8 by about -0.29.
            cairo_move_to(cr, s * fx, up * (fx / 0.98) + 0.1);
            cairo_line_to(cr, s * (fx + 0.05), up * (fx / 0.98) + 0.32);
        }
        setColor(cr, p.accent, 0.7);
        cairo_set_line_width(cr, lw * 2);
        cairo_stroke(cr);
    }
    ellipse(cr, 0, 0.1, 0.2, 0.42);
    hullFill(cr, p.base, p.light, p.dark, p.glow, lw);
    ellipse(cr, 0, 0.52, 0.14, 0.13);
    hullFill(cr, p.light, hex(0xFFFFFF), p.base, p.glow, lw);
    polygon(cr, {-0.05, 0.6, 0, 0.78, 0.05, 0.6});
    setColor(cr, p.accent);
    cairo_fill(cr);
    for (int s : {-1, 1})
        glowDot(cr, s * 0.06, 0.52, 0.06, hex(0xFF3050));
    cairo_restore(cr);
}

// pulse brightens the halo and the spots together. crack opens the shell: at 0 or below nothing is
// added, and larger values make the zigzag taller, wider and brighter at its edge.
void paintEgg(cairo_t* cr, double w, double h, const Palette& p, double crack, double pulse) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / 2, h / 2);
    glowDot(cr, 0, 0.05, 0.95, p.glow, 0.25 + 0.35 * pulse);
    cairo_move_to(cr, 0, -0.8);
    cairo_curve_to(cr, 0.55, -0.8, 0.62, 0.2, 0.55, 0.45);
    cairo_curve_to(cr, 0.45, 0.8, -0.45, 0.8, -0.55, 0.45);
    cairo_curve_to(cr, -0.62, 0.2, -0.55, -0.8, 0, -0.8);
    cairo_close_path(cr);
    hullFill(cr, p.base, lighten(p.light, 0.3), p.dark, p.glow, 0.015);
    for (int i = 0; i < 5; ++i) {
        ellipse(cr, -0.25 + i * 0.13, -0.2 + (i % 2) * 0.3, 0.06, 0.08);
        setColor(cr, p.accent, 0.35 + 0.4 * pulse);
        cairo_fill(cr);
    }
    if (crack > 0) {
        cairo_move_to(cr, -0.5, 0.0);
        double x = -0.5;
        for (int i = 0; i < 8; ++i) {
            // Eight steps of 0.125 lead from -0.5 to 0.5. The height alternates between 0.08 and
            // -0.12 times crack, so a fresh crack is almost a straight line.
            x += 0.125;
            cairo_line_to(cr, x, (i % 2 ? -0.12 : 0.08) * crack);
        }
        cairo_set_line_width(cr, 0.02 + 0.03 * crack);
        // Colour and width are set for the stroke below, so they have to survive the glowPath call
        // in between.
        setColor(cr, hex(0xFFFFFF), 0.9);
        glowPath(cr, p.accent, 0.12 * crack, 0.2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Paints the boss from back to front: ring, crown and cannons for style 1 or six tentacles
// otherwise, then the shell, eye, lights and damage. phase enters through sines of whole turns, so
// 0 and 1 give the same picture and the animation loops.
void paintBoss(cairo_t* cr, double w, double h, const Palette& p, int damage, double phase, int style) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / 2, h / 2);
    const double lw = 0.01;
    if (style == 1) {
        // A tilted ring behind, spikes of a crown on top, cannons below.
        cairo_save(cr);
        // The squash applies to the arc's points alone. The state is restored before the stroke,
        // so the ring becomes flat but its line keeps an even width.
        cairo_scale(cr, 1, 0.25);
        cairo_arc(cr, 0, 0.2, 0.96, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, p.accent, 0.7);
        cairo_set_line_width(cr, 0.05);
        glowPath(cr, p.accent, 0.12, 0.12);
        cairo_stroke(cr);
        for (int i = -2; i <= 2; ++i) {
            // The middle spike is tallest, with tips at -0.95, -0.8 and -0.65 going outwards. The
            // bases at -0.3 end up behind the shell.
            polygon(cr, {i * 0.22 - 0.08, -0.3, i * 0.22, -0.95 + std::abs(i) * 0.15, i * 0.22 + 0.08, -0.3});
            hullFill(cr, p.light, hex(0xFFFFFF), p.base, p.glow, lw);
        }
        for (int i = -1; i <= 1; i += 2) {
            roundedRect(cr, i * 0.45 - 0.07, 0.3, 0.14, 0.55, 0.05);
            hullFill(cr, p.dark, p.base, p.dark, p.glow, lw);
            glowDot(cr, i * 0.45, 0.88, 0.1, p.accent, 0.5 + 0.5 * std::sin(2 * M_PI * phase));
        }
    }
    // Tentacles.
    for (int i = 0; i < (style == 1 ? 0 : 6); ++i) {
        double x0 = -0.5 + i * 0.2;
        // Each tentacle runs 0.17 of a cycle ahead of its left neighbour, so the motion travels
        // along the row. The roots do not use sway and stay hidden under the shell.
        double sway = 0.08 * std::sin(2 * M_PI * (phase + i * 0.17));
        cairo_move_to(cr, x0 - 0.04, 0.3);
        cairo_curve_to(cr, x0 + sway, 0.55, x0 - sway, 0.75, x0 + sway * 1.5, 0.95);
        cairo_curve_to(cr, x0 - sway + 0.04, 0.75, x0 + sway + 0.06, 0.55, x0 + 0.05, 0.3);
        cairo_close_path(cr);
        hullFill(cr, p.dark, p.base, p.dark, p.glow, lw);
    }
    // Carapace.
    cairo_move_to(cr, -0.98, 0.1);
    cairo_curve_to(cr, -0.9, -0.8, 0.9, -0.8, 0.98, 0.1);
    cairo_curve_to(cr, 0.7, 0.45, -0.7, 0.45, -0.98, 0.1);
    cairo_close_path(cr);
    hullFill(cr, p.base, p.light, p.dark, p.glow, lw);
    for (int i = 0; i < 5; ++i) {
        // Spreads five ridges over the upper half, from 1.15 pi to 1.85 pi; the middle one, at 1.5
        // pi, points straight up.
        double a = M_PI * (1.15 + i * 0.175);
        cairo_move_to(cr, 0, 0.1);
        cairo_line_to(cr, 0.9 * std::cos(a), 0.1 + 0.7 * std::sin(a));
    }
    setColor(cr, p.dark, 0.6);
    cairo_set_line_width(cr, lw * 2);
    cairo_stroke(cr);
    // Eye.
    ellipse(cr, 0, 0.05, 0.28, 0.18);
    fillRadial(cr, 0, 0.05, 0.3, hex(0xFFFFFF), p.accent);
    cairo_new_path(cr);
    // The pupil glides sideways by at most 0.06, which keeps it within the eye's half width of
    // 0.28.
    ellipse(cr, 0.06 * std::sin(2 * M_PI * phase), 0.05, 0.07, 0.15);
    setColor(cr, hex(0x100008));
    cairo_fill(cr);
    // Lights around the rim.
    for (int i = 0; i < 9; ++i) {
        double t = -0.8 + i * 0.2;
        // The i / 9.0 spreads one full wave over the nine lights, so brightness runs along the
        // rim. Doubling phase gives two runs in each cycle and still closes the loop.
        double on = 0.5 + 0.5 * std::sin(2 * M_PI * (phase * 2 + i / 9.0));
        glowDot(cr, t, 0.16 + 0.18 * (1 - t * t) * 0.3, 0.06, p.accent, 0.3 + 0.7 * on);
    }
    // Damage: glowing cracks and sparks.
    Rng rng(777);
    for (int d = 0; d < damage * 4; ++d) {
        double x = rng.uniform(-0.7, 0.7), y = rng.uniform(-0.45, 0.2);
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 5; ++k)
            cairo_rel_line_to(cr, rng.uniform(-0.12, 0.12), rng.uniform(-0.1, 0.1));
        setColor(cr, hex(0xFFE0A0), 0.95);
        cairo_set_line_width(cr, lw * 3);
        glowPath(cr, hex(0xFF5020), 0.12, 0.2);
        cairo_stroke(cr);
        if (d % 3 == 0)
            glowDot(cr, x, y, 0.08, hex(0xFFA040), 0.6 + 0.4 * std::sin(2 * M_PI * phase + d));
    }
    cairo_restore(cr);
}

// Uses a 0..1 box, unlike the boss. Variant 1 bends the leg one way and another value the other
// way.
void paintBossLeg(cairo_t* cr, double w, double h, const Palette& p, int variant) {
    cairo_save(cr);
    cairo_scale(cr, w, h);
    double bend = variant == 1 ? 0.15 : -0.1;
    cairo_move_to(cr, 0.05, 0.0);
    // bend moves the control points and not the ends, so hip and foot stay where they are in both
    // variants. The returning edge below uses the same bend, which keeps the leg's thickness
    // steady.
    cairo_curve_to(cr, 0.5 + bend, 0.3, 0.1 + bend, 0.6, 0.4, 1.0);
    cairo_line_to(cr, 0.85, 0.95);
    cairo_curve_to(cr, 0.55 + bend, 0.6, 0.95 + bend, 0.3, 0.6, 0.0);
    cairo_close_path(cr);
    // In this box hullFill's gradient starts at its midpoint, so the leg shades from about base to
    // dark and the light colour hardly appears.
    hullFill(cr, p.base, p.light, p.dark, p.glow, 0.015);
    for (int i = 1; i < 5; ++i)
        glowDot(cr, 0.3 + bend * 0.8 + 0.05 * std::sin(i), i * 0.2, 0.05, p.accent, 0.8);
    cairo_restore(cr);
}

} // namespace assetgen
