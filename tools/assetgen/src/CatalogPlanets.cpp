// The six planet folders: enemies, bullets, meteors, bosses and the space fortress.
#include "CatalogCommon.h"

namespace assetgen {

namespace {

// Builds one texture list per planet. Each folder function starts from an empty AtlasFolder, fills
// it through the shared helpers or with painter callbacks written in place, and returns it.
// Variants of a ship come from copying the planet's palette and replacing a few colours.
// Animations turn a frame index into a progress value or a sine phase, and the painters draw from
// that. Callbacks capture by value, since the locals they use are gone once the folder is
// returned.
EnemyLook look(int shape, const Palette& pal) {
    EnemyLook l;
    l.shape = shape;
    l.pal = pal;
    return l;
}

/// Every planet's enemy shot: one painter (dark outline, light body, white-hot head), about
/// 0.8 of its height wide and in a colour apart from its planet's fleet, so that it reads at a
/// glance at its few pixels of height.
void bullet(AtlasFolder& f, const std::string& name, double w, double h, Rgb glow) {
    // One colour sets both tones: the body is the glow moved 55% of the way to white, so 0xFF3050
    // gives a body of about (1.0, 0.64, 0.69).
    f.add(
        name, w, h, [=](cairo_t* cr) { paintEnemyShot(cr, w, h, lighten(glow, 0.55), glow); }, 2.0);
}

// Reads only base and light from the palette, which is why callers leave the other three colours
// as {}. The seed is passed on to the painter, and the callers in one folder give different
// meteors different seeds.
void meteor(AtlasFolder& f, const std::string& name, double size, const Palette& p, std::uint64_t seed) {
    f.add(name, size, size, [=](cairo_t* cr) { paintMeteor(cr, size, size, p.base, p.light, seed); });
}

/// A family of flying enemies with every look and its arrival frames on the "down" prefix.
void family(AtlasFolder& f, const std::string& prefix, const EnemyLook& l, double size, int spawnFrames,
            const std::string& downName = "down") {
    // Only the look called "down" can be renamed. The arrival frames below use the same downName,
    // so both sets of names stay in step.
    std::vector<std::string> looks;
    for (const auto& s : allLooks())
        looks.push_back(s == "down" ? downName : s);
    addLooks(f, prefix, l, size, size, looks);
    // A count of 0 leaves the arrival frames out, for families that get them elsewhere or have
    // none.
    if (spawnFrames > 0)
        addSpawnFrames(f, prefix + downName, l, size, size, spawnFrames);
}

/// An egg painted upright in the middle of a wide frame (the bird's frame is far wider than tall).
void centredEgg(cairo_t* cr, double w, double h, const Palette& pal, double crack, double pulse) {
    // For a frame of 402 x 140 the egg is 126 wide and starts at x = 138, leaving equal margins on
    // both sides.
    const double ew = h * 0.9;
    cairo_save(cr);
    cairo_translate(cr, (w - ew) / 2, 0);
    paintEgg(cr, ew, h, pal, crack, pulse);
    cairo_restore(cr);
}

/// An egg-born bird: its arrival, egg, hatching and patrol looks, all 402 x 140 units like the
/// bird itself, so hit boxes and explosions centred on that box sit on the picture.
void birdFamily(AtlasFolder& f, const std::string& p, const Palette& pal) {
    const double w = 402, h = 140, res = 0.8;
    f.addFrames(
        p + "-spawn", 6, w, h,
        [=](cairo_t* cr, int i, int n) {
            // Runs from 1/6 to 1 for six frames. Starting at i + 1 keeps t above zero, which
            // matters because cairo_scale with 0 puts the context into an error state.
            double t = static_cast<double>(i + 1) / n;
            // Painted before the scaling below, so the flash is laid out over the full frame and
            // not over the shrunken egg.
            paintSpawnFlash(cr, w, h, t, pal.glow);
            cairo_save(cr);
            // Keeps the growing egg centred: at t = 0.5 the shift is (100.5, 35) and the half-size
            // picture covers x from 100.5 to 301.5. The shift has to come before the scale, or it
            // would be scaled too.
            cairo_translate(cr, w / 2 * (1 - t), h / 2 * (1 - t));
            cairo_scale(cr, t, t);
            centredEgg(cr, w, h, pal, 0, 1 - t);
            cairo_restore(cr);
        },
        res);
    f.addFrames(
        p + "-egg-", 4, w, h,
        [=](cairo_t* cr, int i, int) { centredEgg(cr, w, h, pal, 0, 0.5 + 0.5 * std::sin(i * M_PI / 2)); },
        res);
    f.addFrames(
        p + "-born-", 6, w, h,
        [=](cairo_t* cr, int i, int n) {
            // Six frames give t = 0, 0.2, 0.4, 0.6, 0.8, 1. Dividing by n - 1 makes the last frame
            // reach exactly 1, and needs at least two frames.
            double t = static_cast<double>(i) / (n - 1);
            if (t < 0.5) {
                // The first three frames show the egg with its crack at 0, 0.4 and 0.8, at full
                // pulse.
                centredEgg(cr, w, h, pal, t * 2, 1);
            } else {
                // The last three frames show the bird with a wing value of 0.2, 0.6 and 1.0, while
                // the final argument rises through 0.68 and 0.84 to 1.0. The sequence thus ends on
                // the wing value that the patrol picture uses.
                paintBird(cr, w, h, pal, (t - 0.5) * 2, 0.6 + 0.4 * (t - 0.5) * 2);
            }
        },
        res);
    f.add(
        p + "-patrol-1", w, h, [=](cairo_t* cr) { paintBird(cr, w, h, pal, 1.0); }, res);
}

} // namespace

AtlasFolder earthFolder() {
    AtlasFolder f{"textures-earth", {}};
    family(f, "warrior-", look(0, paletteEarth()), 180, 4);
    // A copy of the planet's palette with a new base and glow; the light, dark and accent colours
    // stay those of the first warrior.
    Palette p2 = paletteEarth();
    p2.base = hex(0x2AA0A8);
    p2.glow = hex(0x40E0E0);
    family(f, "warrior2-", look(1, p2), 170, 4);
    const Palette p3{hex(0x4A9A3A), hex(0xC8FF90), hex(0x143010), hex(0xFFE040), hex(0x90FF60)};
    // Pairs each texture name with the wings left on the ship. Shape, palette and size are shared,
    // so the four pictures can replace one another in the same box.
    const struct {
        const char* name;
        Wings wings;
    } w3[] = {{"warrior3-down", Wings::Both},
              {"warrior3-left-wing", Wings::LeftOnly},
              {"warrior3-right-wing", Wings::RightOnly},
              {"warrior3-without-wings", Wings::None}};
    for (const auto& v : w3) {
        EnemyLook l = look(2, p3);
        l.wings = v.wings;
        f.add(v.name, 250, 250, [l](cairo_t* cr) { paintEnemy(cr, 250, 250, l); });
    }
    bullet(f, "warrior-bullet", 28, 30, hex(0xFF3050)); // hot red against the green fleet
    bullet(f, "warrior-3-bullet", 36, 50, hex(0xFFB000));
    meteor(f, "meteorite-1", 180, Palette{hex(0x7A6A5A), hex(0xD8C8A8), {}, {}, {}}, 21);
    addExplosion(f, "warrior-explosion-", 8, 260, paletteEarth(), 0.6);
    return f;
}

AtlasFolder marsFolder() {
    AtlasFolder f{"textures-mars", {}};
    family(f, "warrior-", look(4, paletteMars()), 220, 4);
    Palette p2 = paletteMars();
    p2.base = hex(0xA83A60);
    p2.glow = hex(0xFF5A9A);
    family(f, "warrior2-", look(1, p2), 200, 0); // its arrival is a frame list, not a prefix
    // Wider than the Earth shot so that it reads on a small screen at its 30 units of height.
    f.add(
        "warrior-bullet", 24, 30,
        [](cairo_t* cr) { paintEnemyShot(cr, 24, 30, hex(0xFFE070), hex(0xFF5A20)); }, 2.0);
    meteor(f, "meteorite-1", 180, Palette{hex(0x9A4A30), hex(0xFFB08A), {}, {}, {}}, 31);
    addExplosion(f, "warrior-explosion-", 8, 260, paletteMars(), 0.6);
    return f;
}

AtlasFolder jupiterFolder() {
    AtlasFolder f{"textures-jupiter", {}};
    // Phoenix1 burns crimson, Phoenix2 gold.
    const Palette p1{hex(0xD0304A), hex(0xFFB0C0), hex(0x4A0818), hex(0xFFD060), hex(0xFF5070)};
    // Both families use shape 3 at the same size, so the palette alone tells them apart.
    family(f, "phoenix1-", look(3, p1), 148, 4);
    family(f, "phoenix2-", look(3, paletteJupiter()), 148, 4);
    birdFamily(f, "pb", Palette{hex(0xE05AA0), hex(0xFFC0E0), hex(0x4A0A30), hex(0xFFE060), hex(0xFF70C0)});
    birdFamily(f, "bb", Palette{hex(0x3A7AE0), hex(0xB0D8FF), hex(0x0A1A4A), hex(0xFFE060), hex(0x60A8FF)});
    f.add(
        "boss", 600, 450, [](cairo_t* cr) { paintBoss(cr, 600, 450, paletteJupiter(), 0, 0); }, 0.7);
    // A fat hot shot that reads on a small screen at its 30 units of height.
    f.add(
        "bullet-phoenix", 24, 30,
        [](cairo_t* cr) { paintEnemyShot(cr, 24, 30, hex(0xFFF0A0), hex(0xFF8A20)); }, 2.0);
    meteor(f, "meteorite-1", 148, Palette{hex(0x8A6A4A), hex(0xF0D0A0), {}, {}, {}}, 41);
    addExplosion(f, "phoenix2-explosion-", 8, 300, paletteJupiter(), 0.5);
    return f;
}

AtlasFolder saturnFolder() {
    AtlasFolder f{"textures-saturn", {}};
    const Palette pal = paletteSaturn();
    // One row per warrior: name prefix, shape number, side of the square frame and number of
    // arrival frames.
    struct W {
        const char* prefix;
        int shape;
        double size;
        int spawn;
    };
    for (const W& w : {W{"warrior-1-", 4, 148, 4}, W{"warrior-2-", 1, 180, 4}, W{"warrior-3-", 5, 120, 2}}) {
        EnemyLook l = look(w.shape, pal);
        std::string p = w.prefix;
        // Asks for four looks by name in place of the full set that family() would add.
        addLooks(f, p, l, w.size, w.size, {"boost-down", "boost-up", "left", "right"});
        // Arrival: four (or two) frames, the last one the finished ship.
        for (int i = 0; i < w.spawn; ++i) {
            // Four frames give t = 0.25, 0.5, 0.75, 1; two frames give 0.5 and 1. The value stays
            // above zero, as the cairo_scale below requires.
            double t = static_cast<double>(i + 1) / w.spawn;
            double s = w.size;
            f.add(p + "spawn-" + std::to_string(i), s, s, [=](cairo_t* cr) {
                // The captured look is const inside the callback, so the brighter glow goes on a
                // copy. With four frames it falls from 1.75 through 1.5 and 1.25 to 1.0, the
                // normal glow of the finished ship.
                EnemyLook k = l;
                k.glow = 1.0 + (1.0 - t);
                // The last frame has t exactly 1.0, because i + 1 equals the frame count, and so
                // shows the ship without a flash.
                if (t < 1.0)
                    paintSpawnFlash(cr, s, s, t, pal.glow);
                cairo_save(cr);
                // Shifts by the margin that the scaling frees, so that the ship grows from the
                // middle of its frame: a size of 148 at t = 0.25 is moved by 55.5 on both axes.
                cairo_translate(cr, s / 2 * (1 - t), s / 2 * (1 - t));
                cairo_scale(cr, t, t);
                paintEnemy(cr, s, s, k);
                cairo_restore(cr);
            });
        }
    }
    // Warrior_4: an egg creature.
    const Palette p4{hex(0x8A5CD0), hex(0xE0C8FF), hex(0x200A40), hex(0xFFE060), hex(0xB080FF)};
    const double w4 = 350, h4 = 300, r4 = 0.5;
    f.add(
        "warrior-4-egg", w4, h4, [=](cairo_t* cr) { paintEgg(cr, w4, h4, p4, 0, 0.5); }, r4);
    // The pulse climbs through 0.2, 0.6 and 1.0, the level at which the hatching frames below
    // begin.
    f.addFrames(
        "warrior-4-egg", 3, w4, h4,
        [=](cairo_t* cr, int i, int) { paintEgg(cr, w4, h4, p4, 0, 0.2 + 0.4 * i); }, r4);
    f.addFrames(
        "warrior-4-born-", 6, w4, h4,
        [=](cairo_t* cr, int i, int n) {
            // Same split as the hatching in birdFamily: three frames of a cracking egg, then three
            // of a bird whose wings open from 0.2 to 1.0.
            double t = static_cast<double>(i) / (n - 1);
            if (t < 0.5)
                paintEgg(cr, w4, h4, p4, t * 2, 1);
            else
                paintBird(cr, w4, h4, p4, (t - 0.5) * 2, 0.6 + 0.8 * (t - 0.5));
        },
        r4);
    for (int i = 0; i < 25; ++i) {
        // One full sine wave over 25 frames, so frame 24 leads back into frame 0 without a
        // repeated pose. The wing value starts at 0.5, peaks near 1 at frame 6 and is lowest, near
        // 0, at frame 19.
        double wing = 0.5 + 0.5 * std::sin(2 * M_PI * i / 25.0);
        f.add(
            "warrior-4-patrol-" + std::to_string(i), w4, h4,
            [=](cairo_t* cr) { paintBird(cr, w4, h4, p4, wing); }, r4);
    }
    // The boss: four damage states of eight frames each.
    for (int d = 0; d < 4; ++d)
        for (int k = 0; k <= 28; k += 4) {
            // The names carry k itself, not a running frame number: state 2 with k = 12 becomes
            // "patrol/d2/boss-patrol-d2-12". Whatever plays these frames has to count in steps of
            // 4.
            std::string dn = "d" + std::to_string(d);
            // Goes from 0 to 0.875 in steps of 0.125 and stops one step short of 1.
            double phase = k / 32.0;
            f.add(
                "patrol/" + dn + "/boss-patrol-" + dn + "-" + std::to_string(k), 600, 450,
                [=](cairo_t* cr) { paintBoss(cr, 600, 450, pal, d, phase, 1); }, 0.45);
        }
    f.add("boss-leg-big-1", 120, 250, [=](cairo_t* cr) { paintBossLeg(cr, 120, 250, pal, 1); });
    f.add("boss-leg-big-2", 120, 250, [=](cairo_t* cr) { paintBossLeg(cr, 120, 250, pal, 2); });
    bullet(f, "bullet-boss", 32, 40, hex(0xA060FF));
    bullet(f, "bullet-phoenix", 24, 30, hex(0xFF4060));
    bullet(f, "bullet-phoenix2", 24, 30, hex(0xFF50D0));
    meteor(f, "meteorite", 100, Palette{hex(0x8A7A50), hex(0xF6E3A0), {}, {}, {}}, 51);
    addExplosion(f, "phoenix2-explosion-", 8, 300, paletteSaturn(), 0.5);
    return f;
}

AtlasFolder uranusFolder() {
    AtlasFolder f{"textures-uranus", {}};
    const Palette pal = paletteUranus();
    // These three warriors get only the looks listed here and no arrival frames, unlike the two
    // phoenix families below.
    addLooks(f, "warrior-1-", look(4, pal), 250, 250, {"down", "left", "right"}, 0.8);
    addLooks(f, "warrior-2-", look(1, pal), 180, 180, {"down"});
    addLooks(f, "warrior-3-", look(5, pal), 300, 300, {"down"}, 0.8);
    f.add("bomb", 200, 200, [](cairo_t* cr) { paintIcon(cr, 200, 200, "mine"); });
    addExplosion(f, "bomb/Explosion0600", 18, 600, paletteUranus(), 0.4);
    // The first copy changes only the base colour and so keeps the planet's glow; the second, p3,
    // replaces both.
    Palette p2 = pal;
    p2.base = hex(0x3A8AD0);
    family(f, "phoenix2-", look(3, p2), 148, 4);
    Palette p3 = pal;
    p3.base = hex(0xC04AB0);
    p3.glow = hex(0xFF7CE0);
    family(f, "phoenix3-", look(3, p3), 280, 4);
    meteor(f, "meteorite", 160, Palette{hex(0x5A7A80), hex(0xC8F0F0), {}, {}, {}}, 61);
    meteor(f, "meteorite-blue", 120, Palette{hex(0x3050C0), hex(0x90C8FF), {}, {}, {}}, 62);
    bullet(f, "bullet-phoenix", 24, 30, hex(0xFF8A20));
    bullet(f, "bullet-phoenix2", 24, 30, hex(0xFF50C8));
    addExplosion(f, "phoenix2-explosion-", 8, 300, paletteUranus(), 0.5);
    return f;
}

AtlasFolder neptuneFolder() {
    AtlasFolder f{"textures-neptune", {}};
    const Palette pal = paletteNeptune();
    // Warrior_1: a wide bird hatched from an egg, 402 x 170 units like the bird's frame, the egg
    // upright in its middle, so that the unborn box (40 x 60 at 181, 40) sits on the egg and the
    // explosions centred on the 402 x 140 box sit on the body.
    const double w1 = 402, h1 = 170, r1 = 0.8;
    f.addFrames(
        "warrior-1-egg", 4, w1, h1,
        [=](cairo_t* cr, int i, int) { centredEgg(cr, w1, h1, pal, 0, 0.5 + 0.5 * std::sin(i * M_PI / 2)); },
        r1);
    f.addFrames(
        "warrior-1-born-", 3, w1, h1,
        [=](cairo_t* cr, int i, int) {
            // The egg is half cracked in frame 0 and fully cracked in frame 1; frame 2 is a bird
            // with its wings partly open. The test is tied to the count of 3 above: with more
            // frames, those after the second would be identical birds.
            if (i < 2)
                centredEgg(cr, w1, h1, pal, 0.5 + 0.5 * i, 1);
            else
                paintBird(cr, w1, h1, pal, 0.4, 0.85);
        },
        r1);
    f.add(
        "warrior-1-patrol", w1, h1, [=](cairo_t* cr) { paintBird(cr, w1, h1, pal, 1.0); }, r1);
    f.add(
        "warrior-1-down", w1, h1, [=](cairo_t* cr) { paintBird(cr, w1, h1, pal, 0.2); }, r1);
    f.add(
        "warrior-1-up", w1, h1,
        [=](cairo_t* cr) {
            // Mirrors the bird top to bottom: y becomes 170 - y, so the top edge lands on the
            // bottom one. Without the shift the flipped picture would lie above the frame.
            cairo_translate(cr, 0, h1);
            cairo_scale(cr, 1, -1);
            paintBird(cr, w1, h1, pal, 0.7);
        },
        r1);
    Palette p2 = pal;
    p2.base = hex(0x4A3AE0);
    family(f, "phoenix2-", look(3, p2), 148, 4);
    Palette p3 = pal;
    p3.base = hex(0x2A8AC0);
    p3.glow = hex(0x6BFFE1);
    family(f, "warrior-3-", look(0, p3), 120, 4);
    Palette p4 = pal;
    p4.base = hex(0x6A4AE0);
    p4.accent = hex(0xFF6AD5);
    // Here the "down" look is named "start", and the 0 leaves out the arrival frames.
    family(f, "warrior-4-", look(5, p4), 190, 0, "start");
    bullet(f, "bullet-warrior", 32, 40, hex(0xFFE030));
    f.add("damage", 60, 45, [](cairo_t* cr) { paintScene(cr, 60, 45, "damage"); });
    f.add("collapse", 130, 65, [](cairo_t* cr) { paintScene(cr, 130, 65, "collapse"); });
    f.add(
        "fortress-left", 462, 262, [](cairo_t* cr) { paintScene(cr, 462, 262, "fortress-left"); }, 0.6);
    for (int i = 0; i < 4; ++i)
        f.add("worm-" + std::to_string(i), 120, 60, [i](cairo_t* cr) {
            // Five dots at x = 12, 36, 60, 84 and 108 form the body. Their y swings between 18 and
            // 42, and the radius shrinks from 9 to 5, which tapers the worm towards the right.
            for (int k = 0; k < 5; ++k) {
                // Frame and segment are added before the sine, so a segment takes the height its
                // right-hand neighbour had one frame earlier and the wave travels to the left.
                double x = 12 + k * 24, y = 30 + 12 * std::sin((k + i) * 0.9);
                glowDot(cr, x, y, 16, hex(0x6BFFE1), 0.8);
                cairo_arc(cr, x, y, 9 - k, 0, 2 * M_PI);
                // glowDot leaves its gradient as the source, so the solid colour has to be set
                // again before the fill.
                setColor(cr, hex(0xE0FFFA));
                cairo_fill(cr);
            }
        });
    addExplosion(f, "f-explosion-", 10, 320, paletteNeptune(), 0.5);
    for (int i = 1; i <= 7; ++i) {
        // Heights for pieces 1 to 7 are 35, 50, 30, 35, 40, 30 and 35, which varies the debris
        // while the width stays at 50.
        double w = 50, h = i == 2 ? 50 : 30 + 5 * (i % 3);
        f.add(
            "explosion-element-" + std::to_string(i), w, h,
            [=](cairo_t* cr) {
                // Created inside the callback with a seed of its own per piece, so painting a
                // piece again gives the same outline.
                Rng rng(800 + i);
                std::vector<double> pts;
                for (int k = 0; k < 6; ++k) {
                    double a = 2 * M_PI * k / 6;
                    // Corners lie at 50% to 100% of 0.45 times the frame size from the centre,
                    // that is 11.25 to 22.5 units across for a width of 50, which keeps them
                    // inside the frame. The angles only increase, so the outline does not cross
                    // itself.
                    pts.push_back(w / 2 + w * 0.45 * rng.uniform(0.5, 1) * std::cos(a));
                    pts.push_back(h / 2 + h * 0.45 * rng.uniform(0.5, 1) * std::sin(a));
                }
                polygon(cr, pts);
                fillVertical(cr, 0, h, hex(0x8AA0E0), hex(0x1A2050));
                // fillVertical keeps the path, so this stroke follows the outline just filled.
                setColor(cr, hex(0xFFA040));
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            },
            1.5);
    }
    addExplosion(f, "phoenix2-explosion-", 8, 300, paletteNeptune(), 0.5);
    return f;
}

} // namespace assetgen
