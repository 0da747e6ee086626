// Story scenes, people, aliens, artifacts, cockpits and the space fortress.
#include "Painters.h"
#include "PixelFont.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

namespace {

// Draws people, artifacts and whole scene pictures as vector art on a cairo context handed in by
// the caller. The portrait, avatar, alien and artifact painters share face, which works in a [-1,
// 1] box, so they translate and scale the context before calling it. paintScene picks a branch by
// name and works mostly in pixels derived from w and h. Shapes are layered back to front, so the
// order of the blocks is part of the picture. A path often outlives its fill so it can be stroked
// as well, which is why cairo_new_path stands between many shapes.
void windows(cairo_t* cr, Rng& rng, double x, double y, double w, double h, int cols, int rows, Rgb lit) {
    double cw = w / cols, ch = h / rows;
    // Cells are visited column by column and a skipped cell draws one random number where a lit
    // one draws two. Changing cols, rows or this order therefore reshuffles the whole pattern, and
    // also whatever the caller draws later from the same rng.
    for (int c = 0; c < cols; ++c)
        for (int r = 0; r < rows; ++r) {
            // About 35% of the cells stay dark, so the wall shows through there.
            if (rng.uniform() < 0.35)
                continue;
            // The pane is centred in its cell: 20% margin left and right, 25% above and below.
            // With cells of 100 by 40 it is 60 by 20, offset by 20 and 10.
            cairo_rectangle(cr, x + c * cw + cw * 0.2, y + r * ch + ch * 0.25, cw * 0.6, ch * 0.5);
            setColor(cr, lit, rng.uniform(0.5, 1.0));
            cairo_fill(cr);
        }
}

void metalPanel(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom, Rgb rim) {
    cairo_rectangle(cr, x, y, w, h);
    // The stroke below reuses this rectangle, so it depends on the path still being there after
    // the gradient fill. The rim is centred on the edge, so half its width lies outside the panel.
    fillVertical(cr, y, y + h, top, bottom);
    setColor(cr, rim, 0.8);
    cairo_set_line_width(cr, std::max(2.0, h * 0.01));
    cairo_stroke(cr);
}

// Builds the rail from the top down: a glowing handrail, upright posts, then a thinner middle bar
// painted across the posts. The posts begin at 15% of the height, just inside the handrail's lower
// edge at 17%, so no gap shows between them.
void rail(cairo_t* cr, double x, double y, double w, double h) {
    Rgb c = hex(0x8A9AB8), glow = hex(0x00FFC8);
    cairo_rectangle(cr, x, y + h * 0.05, w, h * 0.12);
    glowPath(cr, glow, h * 0.1, 0.1);
    fillVertical(cr, y, y + h * 0.17, lighten(c, 0.3), darken(c, 0.4));
    cairo_new_path(cr);
    // One post for about each 80 units of width, with at least two intervals. A width of 400 gives
    // 5 intervals and 6 posts, while a width of 100 is raised from 1 interval to 2.
    int posts = std::max(2, static_cast<int>(w / 80));
    for (int i = 0; i <= posts; ++i) {
        // The last post is pulled back by its own width of 12 so it ends flush with the rail: for
        // w = 400 it starts at 388. On a rail narrower than 12 that would fall left of x, which
        // the std::max below prevents.
        double px = x + w * i / posts - (i == posts ? 12 : 0);
        cairo_rectangle(cr, std::max(x, px), y + h * 0.15, 12, h * 0.85);
        setColor(cr, darken(c, 0.3));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, x, y + h * 0.55, w, h * 0.06);
    setColor(cr, darken(c, 0.1));
    cairo_fill(cr);
}

// Paints a head into the unit box, so the caller sets position and size through the context. The
// alien branch returns early and ignores hair and helmet; for people, helmet chooses between the
// orange suit with a helmet and the blue one with a cap.
void face(cairo_t* cr, Rgb skin, Rgb hair, bool helmet, bool alien) {
    // Unit box [-1, 1].
    if (alien) {
        cairo_move_to(cr, 0, -0.95);
        cairo_curve_to(cr, 0.9, -0.95, 0.75, 0.3, 0, 0.9);
        cairo_curve_to(cr, -0.75, 0.3, -0.9, -0.95, 0, -0.95);
        cairo_close_path(cr);
        glowPath(cr, hex(0x60FF90), 0.2, 0.1);
        fillRadial(cr, -0.2, -0.4, 1.5, lighten(skin, 0.4), darken(skin, 0.5));
        // Drops the head outline, which would otherwise be filled again together with the first
        // eye.
        cairo_new_path(cr);
        for (int s : {-1, 1}) {
            cairo_save(cr);
            cairo_translate(cr, s * 0.32, -0.05);
            cairo_rotate(cr, s * 0.5);
            ellipse(cr, 0, 0, 0.28, 0.14);
            // Cairo fixes path points when they are added, so the tilted eye keeps its shape after
            // the restore, while the fill and the glow below are back in upright face coordinates.
            cairo_restore(cr);
            setColor(cr, hex(0x050510));
            cairo_fill(cr);
            glowDot(cr, s * 0.28, -0.08, 0.08, hex(0x80FFE0));
        }
        cairo_move_to(cr, -0.12, 0.5);
        cairo_line_to(cr, 0.12, 0.5);
        setColor(cr, hex(0x102010));
        cairo_set_line_width(cr, 0.04);
        cairo_stroke(cr);
        return;
    }
    // Shoulders.
    cairo_move_to(cr, -0.95, 1.0);
    cairo_curve_to(cr, -0.9, 0.55, -0.5, 0.5, 0, 0.5);
    cairo_curve_to(cr, 0.5, 0.5, 0.9, 0.55, 0.95, 1.0);
    cairo_close_path(cr);
    fillVertical(cr, 0.5, 1, helmet ? hex(0xE07A1F) : hex(0x2A4A8A), hex(0x101830));
    cairo_new_path(cr);
    // The head reaches down to y 0.52 and the shoulders begin at 0.5, so this small overlap hides
    // the seam. The head has to come after the shoulders.
    ellipse(cr, 0, -0.1, 0.5, 0.62);
    fillRadial(cr, -0.15, -0.3, 0.9, lighten(skin, 0.3), darken(skin, 0.25));
    cairo_new_path(cr);
    // The hair covers y -0.82 to -0.22. The eyes start at -0.18, so the hair can be painted over
    // the top of the head without touching them.
    ellipse(cr, 0, -0.52, 0.52, 0.3);
    setColor(cr, hair);
    cairo_fill(cr);
    for (int s : {-1, 1}) {
        ellipse(cr, s * 0.19, -0.12, 0.07, 0.06);
        setColor(cr, hex(0x101018));
        cairo_fill(cr);
    }
    cairo_move_to(cr, -0.15, 0.22);
    cairo_curve_to(cr, -0.05, 0.28, 0.05, 0.28, 0.15, 0.22);
    setColor(cr, darken(skin, 0.5));
    cairo_set_line_width(cr, 0.04);
    cairo_stroke(cr);
    if (helmet) {
        // Angles grow clockwise on screen because y points down, so this arc runs over the top of
        // the head and 0.05 pi (9 degrees) below the horizontal on both sides. The thin full
        // circle that follows closes the visor.
        cairo_arc(cr, 0, -0.1, 0.72, M_PI * 0.95, M_PI * 2.05);
        setColor(cr, hex(0xE8ECF4), 0.9);
        cairo_set_line_width(cr, 0.14);
        cairo_stroke(cr);
        cairo_arc(cr, 0, -0.1, 0.72, 0, 2 * M_PI);
        setColor(cr, hex(0x80D0FF), 0.35);
        cairo_set_line_width(cr, 0.04);
        cairo_stroke(cr);
    } else {
        // Cap with a badge: the captain.
        polygon(cr, {-0.58, -0.5, 0.58, -0.5, 0.5, -0.85, -0.5, -0.85});
        setColor(cr, hex(0x1A2A5A));
        cairo_fill(cr);
        // The brim spans y -0.55 to -0.45 and is slightly wider than the cap, whose lower edge at
        // -0.5 it covers.
        cairo_rectangle(cr, -0.62, -0.55, 1.24, 0.1);
        setColor(cr, hex(0x0A1230));
        cairo_fill(cr);
        starPath(cr, 0, -0.68, 0.12, 0.05, 5);
        setColor(cr, hex(0xFFD040));
        cairo_fill(cr);
    }
}

} // namespace

// Draws a round badge: glowing disc, clipped face, then the ring on top. The name selects both the
// ring colour and the face; a name other than "alien" or "captain" gets the helmeted pilot with
// the blue ring.
void paintPortrait(cairo_t* cr, double w, double h, const std::string& who) {
    Rgb ring = who == "alien" ? hex(0x60FF90) : (who == "captain" ? hex(0xFFD040) : hex(0x40C8FF));
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // The 0.94 leaves a margin for the glow and the ring's width. With w = 200 the disc radius is
    // 100 * 0.94 * 0.95, about 89, so some 11 pixels remain on each side.
    cairo_scale(cr, w / 2 * 0.94, h / 2 * 0.94);
    cairo_arc(cr, 0, 0, 0.95, 0, 2 * M_PI);
    glowPath(cr, ring, 0.12, 0.12);
    fillRadial(cr, 0, -0.3, 1.2, hex(0x1A2A4A), hex(0x050A18));
    // This inner save exists so that the clip and the smaller face scale can be undone before the
    // ring is drawn.
    cairo_save(cr);
    // The clip is needed because the shoulders stick out of the disc: scaled by 0.8 their corner
    // lies at (0.76, 0.8), about 1.1 from the centre against a radius of 0.95.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    cairo_scale(cr, 0.8, 0.8);
    if (who == "alien")
        face(cr, hex(0x5AC070), hex(0), false, true);
    else if (who == "captain")
        face(cr, hex(0xD8A888), hex(0xB8B8C0), false, false);
    else
        face(cr, hex(0xE8C0A0), hex(0x5A3A20), true, false);
    // Lifts the clip before the ring is stroked. The ring is centred on the clip's edge, so its
    // outer half would be cut off otherwise.
    cairo_restore(cr);
    // cairo_restore does not bring back or clear the path, and an arc added to a leftover point
    // would be joined to it by a straight line.
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 0.95, 0, 2 * M_PI);
    setColor(cr, ring);
    cairo_set_line_width(cr, 0.05);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Same badge layout as paintPortrait, but the look is computed from the house number, so a number
// gives the same face each time. Zero and negative numbers mean the player, which also keeps the
// table indexes below from going negative.
void paintAvatar(cairo_t* cr, double w, double h, int house) {
    static const std::uint32_t rings[] = {0xFF4060, 0xFFB400, 0x60FF90, 0xB070FF, 0xFF8A00, 0x40C8FF,
                                          0xFF60C0, 0xC8FF40, 0x00FFC8, 0xFFE060, 0x8090FF, 0xFF7050};
    static const std::uint32_t skins[] = {0xE8C0A0, 0xC89070, 0x8A5A3A, 0xF0D0B8, 0xA87050, 0xD8A888};
    static const std::uint32_t hairs[] = {0x5A3A20, 0x101018, 0xC8A040, 0xB8B8C0, 0x802818, 0x3A2A60};
    static const std::uint32_t grounds[] = {0x1A2A4A, 0x2A1A3A, 0x1A3A3A, 0x3A2A1A};
    const bool player = house <= 0;
    // Houses count from 1 and the tables from 0. House 2 gives i = 1: ring 1, skin (5 + 1) % 6 =
    // 0, hair (7 + 2) % 6 = 3, ground 1, and a cap instead of a helmet.
    const int i = player ? 0 : house - 1;
    // The player's pilot wears the game's own colour; the house players vary by their number.
    const Rgb ring = player ? hex(0x00FFC8) : hex(rings[i % 12]);
    // The factors 5 and 7 share no divisor with 6, so six houses in a row get six different skins
    // and six different hair colours. The whole look repeats after 12 houses, so house 13 equals
    // house 1.
    const Rgb skin = player ? hex(0xE8C0A0) : hex(skins[(i * 5 + 1) % 6]);
    const Rgb hair = player ? hex(0x5A3A20) : hex(hairs[(i * 7 + 2) % 6]);
    // Every third house, starting with 2 (2, 5, 8 and so on), has no helmet and so gets face's
    // cap.
    const bool helmet = player || i % 3 != 1;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / 2 * 0.94, h / 2 * 0.94);
    cairo_arc(cr, 0, 0, 0.95, 0, 2 * M_PI);
    glowPath(cr, ring, 0.12, 0.12);
    fillRadial(cr, 0, -0.3, 1.2, hex(player ? 0x1A2A4A : grounds[i % 4]), hex(0x050A18));
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    cairo_scale(cr, 0.8, 0.8);
    face(cr, skin, hair, helmet, false);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 0.95, 0, 2 * M_PI);
    setColor(cr, ring);
    cairo_set_line_width(cr, 0.05);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Paints one animation frame of the pilot, from the far leg to the helmet. The poses "walk" and
// "shoot" are recognised; another name gives a standing figure with a hanging arm. frame matters
// for walking only.
void paintPilot(cairo_t* cr, double w, double h, const std::string& pose, bool faceLeft, int frame) {
    cairo_save(cr);
    if (faceLeft) {
        // Mirrors the picture inside its own box: x becomes w - x. Without the shift the flipped
        // figure would land left of the origin. It has to come before the scale to the unit box,
        // because w is in pixels here.
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_scale(cr, w, h);
    // Unit box: x 0..1, y 0..1, facing right.
    Rgb suit = hex(0xE07A1F), dark = hex(0x5A2A08), visor = hex(0x80D8FF);
    // Gives 0, 1, 0, -1 for frames 0 to 3 and then repeats, so a walk cycle has four frames. At
    // frame 1 the feet are at x 0.33 and 0.67; at frame 3 they have crossed to 0.57 and 0.43.
    double swing = pose == "walk" ? std::sin(frame * M_PI / 2) : 0.0;
    auto limb = [&](double x0, double y0, double x1, double y1, double width, Rgb c) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, c);
        cairo_stroke(cr);
    };
    // Legs.
    limb(0.45, 0.62, 0.45 - 0.12 * swing, 0.95, 0.13, darken(suit, 0.35));
    // The near leg comes second and in the full suit colour, so it passes in front of the darkened
    // one. Both hips at y 0.62 disappear under the body, which reaches down to 0.66.
    limb(0.55, 0.62, 0.55 + 0.12 * swing, 0.95, 0.13, suit);
    // Body and pack.
    roundedRect(cr, 0.18, 0.3, 0.18, 0.3, 0.04);
    setColor(cr, hex(0x8A9AB0));
    cairo_fill(cr);
    roundedRect(cr, 0.3, 0.28, 0.42, 0.38, 0.1);
    fillVertical(cr, 0.28, 0.66, lighten(suit, 0.2), dark);
    cairo_new_path(cr);
    // Arm.
    if (pose == "shoot") {
        // The arm is held level, the weapon is laid over its end, and the glow sits at the muzzle,
        // x 0.98, where the weapon's rectangle ends.
        limb(0.55, 0.36, 0.9, 0.36, 0.1, suit);
        roundedRect(cr, 0.78, 0.3, 0.2, 0.08, 0.02);
        setColor(cr, hex(0x404858));
        cairo_fill(cr);
        glowDot(cr, 0.98, 0.34, 0.05, hex(0x00FFC8));
    } else {
        // The arm swings to the same side as the near leg and hangs straight when swing is 0.
        limb(0.55, 0.36, 0.55 + 0.1 * swing, 0.6, 0.1, suit);
    }
    // Helmet.
    cairo_arc(cr, 0.52, 0.17, 0.16, 0, 2 * M_PI);
    fillRadial(cr, 0.47, 0.12, 0.2, hex(0xFFFFFF), hex(0xA0A8B8));
    cairo_new_path(cr);
    ellipse(cr, 0.6, 0.17, 0.09, 0.07);
    fillRadial(cr, 0.58, 0.15, 0.1, lighten(visor, 0.6), hex(0x1A4070));
    cairo_new_path(cr);
    cairo_restore(cr);
}

// Variant 1 is green and another value is pink; the blaster belongs to variant 2 alone. The figure
// lives in a 0..1 box, with faceLeft mirroring it as in paintPilot.
void paintAlien(cairo_t* cr, double w, double h, int variant, bool faceLeft) {
    cairo_save(cr);
    if (faceLeft) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_scale(cr, w, h);
    Rgb skin = variant == 1 ? hex(0x5AC070) : hex(0xC05AB0);
    Rgb glow = variant == 1 ? hex(0x60FF90) : hex(0xFF60E0);
    // Body.
    cairo_move_to(cr, 0.3, 0.98);
    cairo_curve_to(cr, 0.2, 0.6, 0.3, 0.45, 0.5, 0.45);
    cairo_curve_to(cr, 0.7, 0.45, 0.8, 0.6, 0.7, 0.98);
    cairo_close_path(cr);
    glowPath(cr, glow, 0.05, 0.12);
    fillVertical(cr, 0.45, 1, skin, darken(skin, 0.6));
    cairo_new_path(cr);
    // Arms, the second look carries a blaster.
    cairo_move_to(cr, 0.35, 0.55);
    cairo_curve_to(cr, 0.15, 0.6, 0.1, 0.7, 0.12, 0.8);
    // A second move_to starts a separate line in the same path, so one stroke paints both arms
    // without joining them.
    cairo_move_to(cr, 0.65, 0.55);
    cairo_curve_to(cr, 0.85, 0.6, 0.9, 0.7, 0.88, 0.8);
    setColor(cr, skin);
    cairo_set_line_width(cr, 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    if (variant == 2) {
        // Laid over the hand that ends at (0.12, 0.8), so it has to follow the arm stroke.
        roundedRect(cr, 0.05, 0.74, 0.2, 0.08, 0.02);
        setColor(cr, hex(0x303848));
        cairo_fill(cr);
        glowDot(cr, 0.05, 0.78, 0.05, hex(0xFF4060));
    }
    // Head.
    cairo_save(cr);
    // Maps face's [-1, 1] box onto the top of the body. The chin at 0.9 lands at 0.25 + 0.9 * 0.24
    // = 0.466, just below the body's upper edge at 0.45, so head and body overlap.
    cairo_translate(cr, 0.5, 0.25);
    cairo_scale(cr, 0.28, 0.24);
    face(cr, skin, hex(0), false, true);
    cairo_restore(cr);
    // Antennae.
    for (int s : {-1, 1}) {
        cairo_move_to(cr, 0.5 + s * 0.1, 0.05);
        cairo_line_to(cr, 0.5 + s * 0.2, 0.0);
        setColor(cr, skin);
        cairo_set_line_width(cr, 0.02);
        cairo_stroke(cr);
        glowDot(cr, 0.5 + s * 0.2, 0.02, 0.03, glow);
    }
    cairo_restore(cr);
}

// Paints one artifact in a [-1, 1] box over a shared violet glow. Names are matched exactly, and a
// name outside the three throws std::runtime_error.
void paintArtifact(cairo_t* cr, double w, double h, const std::string& which) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / 2, h / 2);
    glowDot(cr, 0, 0, 0.98, hex(0x8A5CFF), 0.3);
    if (which == "behemoth-wing") {
        cairo_move_to(cr, -0.9, 0.6);
        cairo_curve_to(cr, -0.6, -0.6, 0.3, -0.95, 0.92, -0.7);
        cairo_curve_to(cr, 0.7, -0.3, 0.8, 0.0, 0.6, 0.2);
        cairo_curve_to(cr, 0.3, 0.1, 0.3, 0.4, 0.1, 0.45);
        cairo_curve_to(cr, -0.1, 0.3, -0.3, 0.6, -0.9, 0.6);
        cairo_close_path(cr);
        glowPath(cr, hex(0xFF6A3A), 0.1, 0.12);
        fillRadial(cr, -0.2, -0.3, 1.4, hex(0xFFB08A), hex(0x5A1008));
        cairo_new_path(cr);
        // The five veins fan out from one root near the wing's lower left. Their ends step from
        // (0.85, -0.68) to (0.45, 0.12), and they are collected in one path for a single stroke.
        for (int i = 0; i < 5; ++i) {
            cairo_move_to(cr, -0.8, 0.55);
            cairo_curve_to(cr, -0.4, 0.0, 0.0 + i * 0.15, -0.5 + i * 0.1, 0.85 - i * 0.1, -0.68 + i * 0.2);
        }
        setColor(cr, hex(0xFFD0A0), 0.6);
        cairo_set_line_width(cr, 0.02);
        cairo_stroke(cr);
    } else if (which == "algol-arm") {
        for (int i = 0; i < 3; ++i) {
            // Each segment starts 0.55 further right and 0.45 higher than the last. Since a
            // segment is 0.6 long, neighbours overlap by 0.05 in x; the round joint sits at each
            // segment's right end.
            double x0 = -0.8 + i * 0.55, y0 = 0.5 - i * 0.45;
            roundedRect(cr, x0, y0 - 0.12, 0.6, 0.24, 0.1);
            glowPath(cr, hex(0x40E0FF), 0.08, 0.12);
            fillVertical(cr, y0 - 0.12, y0 + 0.12, hex(0xC0D0E8), hex(0x303C58));
            cairo_new_path(cr);
            cairo_arc(cr, x0 + 0.6, y0, 0.12, 0, 2 * M_PI);
            fillRadial(cr, x0 + 0.6, y0, 0.12, hex(0xFFFFFF), hex(0x00A0C0));
            cairo_new_path(cr);
        }
        // Three fingers spread from one point, ending at y -0.85, -0.6 and -0.35. They come after
        // the segments so that they lie on top of the last one.
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, 0.6, -0.45);
            cairo_line_to(cr, 0.9, -0.6 + k * 0.25);
        }
        setColor(cr, hex(0xC0D0E8));
        cairo_set_line_width(cr, 0.06);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else if (which == "alien-head") {
        cairo_save(cr);
        cairo_scale(cr, 0.9, 0.9);
        face(cr, hex(0x8A70D0), hex(0), false, true);
        cairo_restore(cr);
        starPath(cr, 0, -0.62, 0.2, 0.08, 6);
        glowPath(cr, hex(0xFFD040), 0.1, 0.15);
        setColor(cr, hex(0xFFE070));
        cairo_fill(cr);
    } else {
        throw std::runtime_error("unknown artifact \"" + which + "\"");
    }
    cairo_restore(cr);
}

void paintScene(cairo_t* cr, double w, double h, const std::string& what) {
    // The seed comes from the scene's name alone, so a scene's random details do not depend on
    // which other scenes were painted before it. Renaming a scene changes them.
    Rng rng(hashName(what));
    if (what == "sky") {
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.02, 0.03, 0.10);
        cairo_pattern_add_color_stop_rgb(p, 0.6, 0.16, 0.10, 0.30);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.75, 0.35, 0.30);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // The context holds its own reference to the pattern, so this releases just the one taken
        // by the create call.
        cairo_pattern_destroy(p);
    } else if (what == "baza") {
        // Silhouette of the base with towers and a dome.
        cairo_move_to(cr, 0, h);
        cairo_line_to(cr, 0, h * 0.5);
        cairo_line_to(cr, w * 0.12, h * 0.5);
        cairo_line_to(cr, w * 0.12, h * 0.2);
        cairo_line_to(cr, w * 0.2, h * 0.2);
        cairo_line_to(cr, w * 0.2, h * 0.45);
        cairo_curve_to(cr, w * 0.3, h * 0.05, w * 0.6, h * 0.05, w * 0.7, h * 0.45);
        cairo_line_to(cr, w * 0.82, h * 0.45);
        cairo_line_to(cr, w * 0.82, h * 0.12);
        cairo_line_to(cr, w * 0.88, h * 0.12);
        cairo_line_to(cr, w * 0.88, h * 0.55);
        cairo_line_to(cr, w, h * 0.55);
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        fillVertical(cr, 0, h, hex(0x3A4460), hex(0x0A0E1A));
        setColor(cr, hex(0x00FFC8), 0.7);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // The three blocks share one rng, so a change in the first block's grid also changes which
        // tower windows are lit. The tower blocks start 0.005 w inside the tower walls, which have
        // to be moved together with them.
        windows(cr, rng, w * 0.02, h * 0.55, w * 0.96, h * 0.4, 28, 5, hex(0xFFE08A));
        windows(cr, rng, w * 0.125, h * 0.25, w * 0.07, h * 0.25, 2, 6, hex(0x8AE0FF));
        windows(cr, rng, w * 0.825, h * 0.15, w * 0.05, h * 0.35, 1, 8, hex(0x8AE0FF));
        glowDot(cr, w * 0.16, h * 0.19, 20, hex(0xFF3030));
        glowDot(cr, w * 0.85, h * 0.11, 20, hex(0xFF3030));
    } else if (what == "base-top") {
        // The panel takes the upper 80% and the lamps end exactly at its lower edge. The strip
        // below receives nothing but their glow, which reaches past the panel.
        metalPanel(cr, 0, 0, w, h * 0.8, hex(0x2A3448), hex(0x10141E), hex(0x00FFC8));
        for (int i = 0; i < 12; ++i) {
            double x = (i + 0.5) * w / 12;
            glowDot(cr, x, h * 0.78, h * 0.25, hex(0xFFF0C0), 0.6);
            cairo_rectangle(cr, x - w * 0.02, h * 0.74, w * 0.04, h * 0.06);
            setColor(cr, hex(0xFFF8E0));
            cairo_fill(cr);
        }
    } else if (what == "base-inside" || what == "scene-3-bg") {
        bool hangar = what == "scene-3-bg";
        cairo_rectangle(cr, 0, 0, w, h);
        fillVertical(cr, 0, h, hangar ? hex(0x1A2030) : hex(0x222A3E), hex(0x080A12));
        cairo_new_path(cr);
        int cols = hangar ? 6 : 8;
        // Runs to cols inclusive, so there is a pillar at both borders, half of it cut off. The
        // pillars are full height and rely on the windows and floors painted later to cover parts
        // of them.
        for (int i = 0; i <= cols; ++i) {
            double x = w * i / cols;
            cairo_rectangle(cr, x - 12, 0, 24, h);
            setColor(cr, hex(0x3A465E));
            cairo_fill(cr);
        }
        if (hangar) {
            polygon(cr, {w * 0.15, h * 0.1, w * 0.85, h * 0.1, w * 0.95, h * 0.75, w * 0.05, h * 0.75});
            setColor(cr, hex(0x04060C));
            cairo_fill(cr);
            Rng srng(77);
            for (int i = 0; i < 80; ++i) {
                // The window narrows towards the top, where it spans 0.15 w to 0.85 w. Keeping x
                // between 0.17 w and 0.83 w therefore fits the stars at any height, without a
                // clip.
                double x = srng.uniform(w * 0.17, w * 0.83), y = srng.uniform(h * 0.12, h * 0.7);
                setColor(cr, hex(0xFFFFFF), srng.uniform(0.3, 1));
                cairo_arc(cr, x, y, srng.uniform(1, 3), 0, 2 * M_PI);
                cairo_fill(cr);
            }
            cairo_rectangle(cr, 0, h * 0.75, w, h * 0.25);
            fillVertical(cr, h * 0.75, h, hex(0x303A50), hex(0x0A0E16));
            cairo_new_path(cr);
            for (int i = 0; i < 10; ++i) {
                cairo_rectangle(cr, w * (0.05 + i * 0.095), h * 0.8, w * 0.05, h * 0.012);
                setColor(cr, hex(0xFFD040), 0.8);
                cairo_fill(cr);
            }
        } else {
            for (int i = 0; i < 3; ++i) {
                double x = w * (0.12 + i * 0.3);
                roundedRect(cr, x, h * 0.2, w * 0.2, h * 0.25, 20);
                fillVertical(cr, h * 0.2, h * 0.45, hex(0x0A1A3A), hex(0x1A3A6A));
                setColor(cr, hex(0x00FFC8), 0.7);
                cairo_set_line_width(cr, 5);
                cairo_stroke(cr);
                for (int k = 0; k < 5; ++k) {
                    // A random length makes each bar look like a line of text. The longest ends at
                    // 0.02 + 0.16 = 0.18 w, still inside the 0.2 w screen.
                    cairo_rectangle(cr, x + w * 0.02, h * (0.23 + k * 0.04), w * rng.uniform(0.05, 0.16),
                                    h * 0.012);
                    setColor(cr, hex(0x60FFB0), 0.7);
                    cairo_fill(cr);
                }
            }
            cairo_rectangle(cr, 0, h * 0.82, w, h * 0.18);
            fillVertical(cr, h * 0.82, h, hex(0x3A4458), hex(0x141820));
            cairo_new_path(cr);
        }
    } else if (what == "statek_obcych") {
        ellipse(cr, w / 2, h * 0.45, w * 0.49, h * 0.3);
        glowPath(cr, hex(0x60FF90), h * 0.08, 0.1);
        fillVertical(cr, h * 0.15, h * 0.75, hex(0x4A6A58), hex(0x0A1410));
        cairo_new_path(cr);
        ellipse(cr, w / 2, h * 0.3, w * 0.2, h * 0.18);
        fillRadial(cr, w * 0.45, h * 0.22, w * 0.22, hex(0xC8FFE0), hex(0x206040));
        cairo_new_path(cr);
        for (int i = 0; i < 14; ++i) {
            // Dividing by 13 for 14 lamps puts the first at 0.1 w and the last at 0.9 w. The sine
            // below lets the row wave by 4% of the height.
            double x = w * (0.1 + i * 0.8 / 13);
            glowDot(cr, x, h * 0.55 + std::sin(i * 0.45) * h * 0.04, h * 0.05,
                    i % 2 ? hex(0x60FF90) : hex(0xFFE040));
        }
        for (int i = 0; i < 3; ++i) {
            polygon(cr, {w * (0.3 + i * 0.2) - w * 0.03, h * 0.72, w * (0.3 + i * 0.2) + w * 0.03, h * 0.72,
                         w * (0.3 + i * 0.2), h * 0.98});
            setColor(cr, hex(0x80FFB0), 0.35);
            cairo_fill(cr);
        }
    } else if (what == "barierki") {
        rail(cr, 0, 0, w, h);
    } else if (what == "barierka") {
        rail(cr, 0, 0, w, h);
    } else if (what == "winda kosz") {
        roundedRect(cr, w * 0.04, h * 0.02, w * 0.92, h * 0.96, 10);
        setColor(cr, hex(0x202838), 0.5);
        // Keeps the rounded outline so that the same path can be stroked as the frame.
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x9AA8C0));
        cairo_set_line_width(cr, w * 0.04);
        cairo_stroke(cr);
        for (int i = 1; i < 6; ++i) {
            cairo_move_to(cr, w * 0.04 + i * w * 0.92 / 6, h * 0.02);
            cairo_line_to(cr, w * 0.04 + i * w * 0.92 / 6, h * 0.98);
        }
        cairo_move_to(cr, w * 0.04, h * 0.5);
        cairo_line_to(cr, w * 0.96, h * 0.5);
        setColor(cr, hex(0x7A889E));
        cairo_set_line_width(cr, w * 0.02);
        cairo_stroke(cr);
        glowDot(cr, w / 2, h * 0.06, w * 0.08, hex(0xFFD040));
    } else if (what == "samolot" || what == "samolot-s") {
        cairo_save(cr);
        if (what == "samolot") {
            // The shape below is drawn once, nose to the right; "samolot" flips it within its
            // width and "samolot-s" uses it as it is.
            cairo_translate(cr, w, 0);
            cairo_scale(cr, -1, 1);
        }
        // Faces right.
        polygon(cr, {w * 0.02, h * 0.5, w * 0.3, h * 0.35, w * 0.85, h * 0.38, w * 0.98, h * 0.5, w * 0.85,
                     h * 0.62, w * 0.3, h * 0.65});
        setColor(cr, hex(0x1A2030));
        cairo_fill(cr);
        polygon(cr, {w * 0.4, h * 0.45, w * 0.55, h * 0.05, w * 0.65, h * 0.05, w * 0.6, h * 0.45});
        polygon(cr, {w * 0.4, h * 0.55, w * 0.55, h * 0.95, w * 0.65, h * 0.95, w * 0.6, h * 0.55});
        setColor(cr, hex(0x2A3040));
        cairo_fill(cr);
        glowDot(cr, w * 0.06, h * 0.5, h * 0.3, hex(0xFFB040));
        glowDot(cr, w * 0.6, h * 0.1, h * 0.12, hex(0xFF3030));
        cairo_restore(cr);
    } else if (what == "kokpit" || what == "ship-inside") {
        bool inside = what == "ship-inside";
        // The frame around a transparent window.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(cr, 0, 0, w, h);
        if (inside) {
            cairo_move_to(cr, w * 0.08, h * 0.12);
            cairo_curve_to(cr, w * 0.3, h * 0.02, w * 0.7, h * 0.02, w * 0.92, h * 0.12);
            cairo_line_to(cr, w * 0.97, h * 0.62);
            cairo_curve_to(cr, w * 0.7, h * 0.7, w * 0.3, h * 0.7, w * 0.03, h * 0.62);
            cairo_close_path(cr);
        } else {
            cairo_move_to(cr, w * 0.0, h * 0.0);
            cairo_line_to(cr, w, 0);
            cairo_line_to(cr, w, h * 0.25);
            cairo_curve_to(cr, w * 0.7, h * 0.4, w * 0.3, h * 0.4, 0, h * 0.25);
            cairo_close_path(cr);
        }
        fillVertical(cr, 0, h, hex(0x2A3248), hex(0x0A0C14));
        cairo_new_path(cr);
        // The fill rule stays in the context until changed, so it is set back to cairo's default
        // before the dashboard and later drawing.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        // Keeps the dashboard below the window: the window's lowest point is about 0.68 h for
        // "ship-inside" and 0.36 h for "kokpit".
        double dashY = inside ? h * 0.75 : h * 0.5;
        roundedRect(cr, w * 0.1, dashY, w * 0.8, h * 0.2, 30);
        fillVertical(cr, dashY, dashY + h * 0.2, hex(0x3A4460), hex(0x141824));
        setColor(cr, hex(0x00FFC8), 0.8);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        for (int i = 0; i < 6; ++i) {
            double x = w * (0.16 + i * 0.13);
            roundedRect(cr, x, dashY + h * 0.04, w * 0.08, h * 0.06, 8);
            setColor(cr, i % 2 ? hex(0x40C8FF) : hex(0x60FF90), 0.7);
            cairo_fill(cr);
            glowDot(cr, x + w * 0.04, dashY + h * 0.15, h * 0.02, i % 3 ? hex(0xFFD040) : hex(0xFF4060));
        }
    } else if (what == "home-planet") {
        // Starts from the Earth palette and replaces four colours; the glow stays Earth's.
        Palette p = paletteEarth();
        p.base = hex(0x2E7BD0);
        p.light = hex(0xA8E0FF);
        p.dark = hex(0x061A40);
        p.accent = hex(0x40D070);
        cairo_save(cr);
        cairo_translate(cr, -w * 0.1, 0);
        // The planet is painted 1.2 times as wide and twice as high as the picture, shifted left
        // by 0.1 w to stay centred. Its lower half falls below h, leaving a horizon.
        paintPlanet(cr, w * 1.2, h * 2, p, false, 42);
        cairo_restore(cr);
    } else if (what == "fortress-left") {
        // The left half of the hull over the fortress (its right edge is the fortress's middle):
        // a canopy above the core and a shoulder beside it, open where the core pulses and
        // ending where the band runs below it, so it hides none of the fortress's parts.
        const double bay = w * 68.0 / 462.0;   // the core's half width and a margin
        const double roof = h * 130.0 / 262.0; // the canopy's lower edge over the core
        // Runs down the outer left side, then back up along the bay. For a 462 by 262 picture bay
        // is 68 and roof 130, so the bay's wall stands at x 394 and the canopy ends at y 130.
        cairo_move_to(cr, w, 0);
        cairo_line_to(cr, w * 0.45, 0);
        cairo_line_to(cr, w * 0.06, h * 0.3);
        cairo_line_to(cr, 0, h * 0.62);
        cairo_line_to(cr, w * 0.1, h * 0.98);
        cairo_line_to(cr, w - bay * 1.6, h * 0.98);
        cairo_line_to(cr, w - bay, h * 0.8);
        cairo_line_to(cr, w - bay, roof + h * 0.06);
        cairo_line_to(cr, w - bay * 0.6, roof);
        cairo_line_to(cr, w, roof);
        cairo_close_path(cr);
        glowPath(cr, hex(0x5A7CFF), w * 0.04, 0.12);
        fillVertical(cr, 0, h, hex(0x3A4A8A), hex(0x0A1030));
        setColor(cr, hex(0x9BE7FF), 0.85);
        cairo_set_line_width(cr, w * 0.008);
        cairo_stroke(cr);
        for (int i = 0; i < 4; ++i) {
            const double y = h * (0.12 + i * 0.2);
            const double x0 = w * (0.2 - 0.03 * i);
            // The bars start further left row by row but end at one x, 1.4 bays from the right
            // edge, which leaves the bay's wall at 1 bay free.
            cairo_rectangle(cr, x0, y, (w - bay * 1.4) - x0, h * 0.035);
            setColor(cr, hex(0x6BFFE1), 0.3 + 0.1 * (i % 3));
            cairo_fill(cr);
            glowDot(cr, x0 + w * (0.08 + 0.12 * (i % 3)), y + h * 0.1, w * 0.025, hex(0xFF4080));
        }
        // The rim of the core's bay.
        cairo_move_to(cr, w, roof);
        cairo_line_to(cr, w - bay * 0.6, roof);
        cairo_line_to(cr, w - bay, roof + h * 0.06);
        cairo_line_to(cr, w - bay, h * 0.8);
        setColor(cr, hex(0xFFFFFF), 0.9);
        cairo_set_line_width(cr, w * 0.012);
        cairo_stroke(cr);
        glowDot(cr, w - bay * 0.8, roof - h * 0.06, w * 0.05, hex(0x6BA0FF));
    } else if (what == "collapse") {
        polygon(cr, {0, h * 0.5, w * 0.2, 0, w * 0.5, h * 0.3, w * 0.7, 0, w, h * 0.4, w * 0.8, h, w * 0.3,
                     h * 0.8});
        glowPath(cr, hex(0xFF6030), h * 0.2, 0.12);
        fillVertical(cr, 0, h, hex(0x5A6A9A), hex(0x141830));
        cairo_new_path(cr);
        glowDot(cr, w * 0.5, h * 0.5, h * 0.35, hex(0xFFA040));
    } else if (what == "damage") {
        cairo_translate(cr, w / 2, h / 2);
        // Sized by the shorter side, so the star stays regular in an oblong picture: at 200 by 100
        // its points reach 48 from the centre.
        starPath(cr, 0, 0, std::min(w, h) * 0.48, std::min(w, h) * 0.18, 7, 0.2);
        glowPath(cr, hex(0xFF6030), std::min(w, h) * 0.2, 0.15);
        fillRadial(cr, 0, 0, std::min(w, h) * 0.5, hex(0xFFF0A0), hex(0x802000));
        cairo_new_path(cr);
    } else {
        throw std::runtime_error("unknown scene \"" + what + "\"");
    }
}

} // namespace assetgen
