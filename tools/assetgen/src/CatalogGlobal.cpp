// textures-global: menus, HUD, ships, pickups, bonus games, planets.
#include "CatalogCommon.h"
#include "PixelFont.h"

namespace assetgen {

namespace {

// Adds the text buttons from a table, then the ones that need their own drawing. A new text button
// needs just a row with its texture name, caption, size and colour.
void buttons(AtlasFolder& f) {
    struct B {
        const char* name;
        const char* label;
        double w, h;
        std::uint32_t color;
    };
    const B list[] = {
        {"campaign-button", "CAMPAIGN", 560, 150, 0x00FFAA},
        {"station-button", "STATION", 560, 150, 0x40C8FF},
        {"ranking-button", "RANKING", 560, 150, 0xFFD040},
        {"artifacts-button", "ARTIFACTS", 560, 150, 0xB070FF},
        {"pvp-button", "PVP", 560, 150, 0xFF5A5A},
        {"endless-button", "ENDLESS", 560, 150, 0xFF9A2E},
        {"buy-button", "BUY", 380, 150, 0xFFD040},
        {"notnow-button", "NOT NOW", 460, 150, 0x8A9AB8},
        {"gotit-button", "GOT IT", 460, 150, 0x00FFAA},
        {"save-world-button", "OK", 320, 150, 0x00FFAA},
        {"skip-button", "SKIP", 360, 150, 0x8A9AB8},
        {"select-button", "SELECT", 420, 150, 0x00FFAA},
        {"sell-button", "SELL", 340, 150, 0xFF9A2E},
        {"open-button", "OPEN", 340, 150, 0xFFD040},
        {"more-button", "MORE", 300, 150, 0x40C8FF},
        {"tap-button", "TAP", 350, 200, 0x00FFC8},
        {"tap-button-left", "TAP", 350, 200, 0x00FFC8},
        {"add-button", "+", 120, 120, 0xFFD040},
    };
    for (const B& b : list) {
        // The painter runs later, so the caption, size and colour are copied into locals that the
        // lambda captures by value. Capturing the row by reference would leave it pointing into a
        // table that is gone once this function returns.
        std::string label = b.label;
        Rgb c = hex(b.color);
        double w = b.w, h = b.h;
        f.add(
            b.name, w, h, [=](cairo_t* cr) { paintButton(cr, w, h, label, c); }, 0.8);
    }
    f.add("pixel-button", 300, 300, [](cairo_t* cr) {
        // The big round play / force-field button; its symbol is laid over it by the game.
        cairo_arc(cr, 150, 150, 128, 0, 2 * M_PI);
        // Glow, fill and outline all use the one circle set above, so no new path may be started
        // before cairo_stroke, which clears it.
        glowPath(cr, hex(0x00FFC8), 40, 0.12);
        fillRadial(cr, 120, 110, 170, hex(0x1A6A6A), hex(0x041418));
        setColor(cr, hex(0x00FFC8));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
        // A row of faint squares across the upper part of the button: they are 14 wide and 20
        // apart, so they run from x = 70 to 224.
        for (int i = 0; i < 8; ++i) {
            cairo_rectangle(cr, 70 + i * 20, 60, 14, 14);
            setColor(cr, hex(0xFFFFFF), 0.12);
            cairo_fill(cr);
        }
    });
    f.add(
        "award-chest-from-rewarded-video-button", 350, 350,
        [](cairo_t* cr) {
            paintButton(cr, 350, 350, "", hex(0xFFD040));
            // Each icon is painted from its own origin. Save and restore undo the shift, so the
            // second icon and the caption are again placed in button coordinates.
            cairo_save(cr);
            cairo_translate(cr, 70, 50);
            paintIcon(cr, 210, 180, "chest-closed");
            cairo_restore(cr);
            cairo_save(cr);
            cairo_translate(cr, 230, 40);
            paintIcon(cr, 80, 80, "play-arrow");
            cairo_restore(cr);
            labelText(cr, "FREE", 175, 275, 260, 54, hex(0xFFF0A0));
        },
        0.8);
    f.add("toggle-button", 100, 100, [](cairo_t* cr) { paintIcon(cr, 100, 100, "toggle"); });
    f.add("label-score", 210, 50, [](cairo_t* cr) { paintLabel(cr, 210, 50, "SCORE", hex(0xFF3030)); });
    f.add("label-game-over", 380, 50,
          [](cairo_t* cr) { paintLabel(cr, 380, 50, "GAME OVER", hex(0xFF3030)); });
}

// The first column is the texture name the folder offers, the second the key paintIcon() draws.
// They differ in places, as with "silver-chest-close" and "chest-closed", so renaming one does not
// rename the other.
void icons(AtlasFolder& f) {
    struct I {
        const char* name;
        const char* icon;
        double w, h, res;
    };
    const I list[] = {
        {"shield", "shield", 120, 120, 1},
        {"skull", "skull", 120, 120, 1},
        {"rampage-skull", "rampage-skull", 120, 120, 1},
        {"helmet", "helmet", 120, 120, 1},
        {"bomb", "bomb", 120, 120, 1},
        {"check", "check", 120, 120, 1},
        {"diamond", "diamond", 300, 260, 0.6},
        {"icon-autofire", "autofire", 350, 350, 0.6},
        {"icon-double", "double", 350, 350, 0.6},
        {"icon-triple", "triple", 350, 350, 0.6},
        {"icon-quad", "quad", 350, 350, 0.6},
        {"icon-bomb", "icon-bomb", 350, 350, 0.6},
        {"icon-life", "life", 350, 350, 0.6},
        {"finger", "finger", 420, 500, 0.6},
        {"hand", "hand", 500, 560, 0.6},
        {"arrow", "arrow", 80, 80, 1},
        {"arrow-right", "arrow-right", 80, 80, 1},
        {"play-arrow", "play-arrow", 60, 60, 1},
        {"joystick", "joystick", 200, 200, 1},
        {"joystick-ball", "joystick-ball", 200, 200, 1},
        {"joystick-shadow", "joystick-shadow", 380, 380, 0.6},
        {"silver-chest-close", "chest-closed", 180, 150, 1},
        {"silver-chest-open", "chest-open", 400, 350, 0.8},
        {"ships-left", "ships-left", 110, 130, 1},
        {"smartphone-1", "smartphone-1", 450, 600, 0.6},
        {"smartphone-2", "smartphone-2", 450, 600, 0.6},
        {"smartphone-3", "smartphone-3", 450, 600, 0.6},
    };
    for (const I& i : list) {
        // Copied for the same reason as in buttons(): the lambda outlives the table row.
        std::string icon = i.icon;
        double w = i.w, h = i.h;
        f.add(
            i.name, w, h, [=](cairo_t* cr) { paintIcon(cr, w, h, icon); }, i.res);
    }
    // The coin spin: "coin-1" is the face-on rest frame, then around the edge.
    for (int k = 1; k <= 8; ++k) {
        // Eight even steps of a turn: coin-1 is 0, coin-3 is 0.25 and coin-8 is 0.875. The value
        // 1.0 is left out because it would repeat coin-1 and make the loop stutter.
        double spin = (k - 1) / 8.0;
        f.add("coin-" + std::to_string(k), 100, 100, [spin](cairo_t* cr) { paintCoin(cr, 100, 100, spin); });
    }
}

// Holds the upgrade cards and the pieces of the two bonus games, memory tiles and shells. The card
// table pairs a texture name with an icon key, a caption and an accent colour.
void cards(AtlasFolder& f) {
    struct C {
        const char* name;
        const char* icon;
        const char* caption;
        std::uint32_t color;
    };
    const C list[] = {
        {"card-double-coins", "x2-coins", "COINS", 0xFFD040},
        {"card-double-crystals", "x2-crystals", "CRYSTALS", 0x00FFAA},
        {"card-double-forcefield", "forcefield", "FORCE FIELD", 0x40C8FF},
        {"card-double-score", "x2-score", "SCORE", 0xFF5A5A},
        {"card-extra-life", "life", "EXTRA LIFE", 0xFF5A8A},
        {"card-extra-speed", "speed", "SPEED", 0x40E0FF},
        {"card-extra-time", "clock", "TIME", 0x60C0FF},
        {"card-full-control", "control", "CONTROL", 0xB070FF},
        {"card-magnetic", "magnet", "MAGNET", 0xFF4060},
        {"card-permanent-autofire", "autofire", "AUTOFIRE", 0xB070FF},
        {"card-shield", "shield", "SHIELD", 0x4AB8FF},
        {"card-super-weapon", "super", "SUPER WEAPON", 0xFFD020},
    };
    for (const C& c : list) {
        // Both strings are copied so that the stored painter owns them.
        std::string icon = c.icon, caption = c.caption;
        Rgb color = hex(c.color);
        // 350 x 360: with the label's box under it, a card of two label lines stays inside the
        // station's 650-unit list and its padding.
        f.add(
            c.name, 350, 360, [=](cairo_t* cr) { paintCard(cr, 350, 360, icon, caption, color); }, 0.64);
    }
    // Has the size and resolution of the cards, so a card can take the place of an empty slot
    // without a shift.
    f.add(
        "card-slot", 350, 360, [](cairo_t* cr) { paintCardSlot(cr, 350, 360); }, 0.64);
    // The face number is part of the name and is also what the painter draws, so slot-4 shows face
    // 4.
    for (int k = 1; k <= 9; ++k)
        f.add(
            "slot-" + std::to_string(k), 400, 400, [k](cairo_t* cr) { paintMemoryFace(cr, 400, 400, k); },
            0.5);
    // The resting back is the turn at progress 0. The rotation frames below go on from there.
    f.add(
        "slot-back", 400, 400, [](cairo_t* cr) { paintMemoryBack(cr, 400, 400, 0); }, 0.5);
    // The frame index counts from 0, so i + 1 gives progress 1/6 for the first frame and exactly 1
    // for the last. Progress 0 is not repeated, as slot-back already shows it.
    f.addFrames(
        "slot-back-rotation-", 6, 400, 400,
        [](cairo_t* cr, int i, int n) { paintMemoryBack(cr, 400, 400, static_cast<double>(i + 1) / n); },
        0.5);
    for (int k = 1; k <= 3; ++k)
        f.add(
            "bonus-shell-" + std::to_string(k), 350, 200, [k](cairo_t* cr) { paintShell(cr, 350, 200, k); },
            0.8);
}

// Adds the player's ships, the shots, the force field, a meteorite and the explosions. Small shots
// are given a resolution factor of up to 2 to stay sharp, while the big explosion frames use 0.3,
// because each of them costs memory for a whole series.
void ships(AtlasFolder& f) {
    f.add(
        "ship-1", 240, 300, [](cairo_t* cr) { paintPlayerShip(cr, 0, 0, 240, 300, 1); }, 1.2);
    f.add(
        "ship-2", 300, 300, [](cairo_t* cr) { paintPlayerShip(cr, 0, 0, 300, 300, 2); }, 1.2);
    f.add(
        "ship-3", 300, 300, [](cairo_t* cr) { paintPlayerShip(cr, 0, 0, 300, 300, 3); }, 1.2);
    // Narrow shots are drawn upright, taller than wide. The two bolts further down lie flat at 120
    // by 50.
    f.add(
        "bullet-ship", 10, 40, [](cairo_t* cr) { paintBullet(cr, 10, 40, hex(0x80F0FF), hex(0x20C0FF)); }, 2);
    f.add(
        "bullet-ship-super", 20, 60,
        [](cairo_t* cr) { paintBullet(cr, 20, 60, hex(0xFFF080), hex(0xFFB020)); }, 2);
    f.add(
        "bullet-super-weapon-2", 50, 100,
        [](cairo_t* cr) { paintBullet(cr, 50, 100, hex(0xFFA0FF), hex(0xE040FF)); }, 1.2);
    // This bolt and the next differ just in the last argument, which turns the picture to the
    // other side. Colour and size have to be changed in both.
    f.add("bullet", 120, 50,
          [](cairo_t* cr) { paintBolt(cr, 120, 50, hex(0x80FFD0), hex(0x00FFAA), false); });
    f.add("bullet-left", 120, 50,
          [](cairo_t* cr) { paintBolt(cr, 120, 50, hex(0x80FFD0), hex(0x00FFAA), true); });
    f.add("shield-ip-1", 250, 250, [](cairo_t* cr) { paintForceField(cr, 250, 250, hex(0x40C8FF)); });
    // The last number is a fixed seed, so the rock has the same outline in each run.
    f.add(
        "meteorite-1", 300, 300,
        [](cairo_t* cr) { paintMeteor(cr, 300, 300, hex(0x8A7A6A), hex(0xE0D0B8), 11); }, 0.6);
    // addExplosion() derives its seed from the prefix, so the series here differ in shape as well
    // as in colour. Renaming a prefix also changes how its explosion looks.
    addExplosion(f, "explosion/Explosion", 24, 800, paletteFire(), 0.3);
    // The bomb blast must last at least a second at its highest rate (19 fps) even after a start delay: 30
    // frames.
    addExplosion(f, "Explosion0600", 30, 700, paletteGold(), 0.3);
    // The smallest and shortest series, 12 frames of 300 units, so it can afford twice the
    // resolution factor of the two above.
    addExplosion(f, "alien-exp-", 12, 300, paletteEarth(), 0.6);
}

// Adds planets, full scenes, aliens, pilots and artifacts. The six planets take different seeds, 1
// to 6, so their surfaces do not repeat one another.
void planets(AtlasFolder& f) {
    // Earth's palette is built here, while the other planets call a palette function. The lambda
    // below copies it, since this local is gone by the time the painter runs.
    Palette earth{hex(0x2E7BD0), hex(0xA8E0FF), hex(0x061A40), hex(0x40D070), hex(0x66CCFF)};
    f.add(
        "earth", 700, 700, [=](cairo_t* cr) { paintPlanet(cr, 700, 700, earth, false, 1); }, 0.7);
    f.add(
        "mars", 500, 500, [](cairo_t* cr) { paintPlanet(cr, 500, 500, paletteMars(), false, 2); }, 0.8);
    // The canvas is 2800 units wide, so the resolution factor is cut to 0.3 to keep the stored
    // picture small. Raising it grows the pixel count with the square of the factor.
    f.add(
        "jupiter", 2800, 2800, [](cairo_t* cr) { paintPlanet(cr, 2800, 2800, paletteJupiter(), false, 3); },
        0.3);
    // The one planet that passes true for the ring, which is why its canvas is much wider than it
    // is high.
    f.add(
        "saturn", 2400, 1500, [](cairo_t* cr) { paintPlanet(cr, 2400, 1500, paletteSaturn(), true, 4); },
        0.42);
    f.add(
        "uranus", 1000, 1000, [](cairo_t* cr) { paintPlanet(cr, 1000, 1000, paletteUranus(), false, 5); },
        0.6);
    f.add(
        "neptune", 1000, 1000, [](cairo_t* cr) { paintPlanet(cr, 1000, 1000, paletteNeptune(), false, 6); },
        0.6);
    // The scene painter chooses its picture by the string passed in, which here equals the texture
    // name. Both must be kept in step when a scene is renamed.
    f.add(
        "home-planet", 1718, 900, [](cairo_t* cr) { paintScene(cr, 1718, 900, "home-planet"); }, 0.4);
    f.add(
        "kokpit", 1718, 900, [](cairo_t* cr) { paintScene(cr, 1718, 900, "kokpit"); }, 0.4);
    f.add(
        "ship-inside", 1718, 1400, [](cairo_t* cr) { paintScene(cr, 1718, 1400, "ship-inside"); }, 0.4);
    f.add(
        "black-hole", 550, 550, [](cairo_t* cr) { paintBlackHole(cr, 550, 550); }, 0.6);
    f.add("alien", 170, 200, [](cairo_t* cr) { paintAlien(cr, 170, 200, 1, false); });
    // Left and right are stored as two textures that differ in the last flag, so the facing is
    // chosen by name.
    f.add("alien-2-left", 170, 200, [](cairo_t* cr) { paintAlien(cr, 170, 200, 2, true); });
    f.add("alien-2-right", 170, 200, [](cairo_t* cr) { paintAlien(cr, 170, 200, 2, false); });
    f.add("pilot-shoot-left", 220, 280, [](cairo_t* cr) { paintPilot(cr, 220, 280, "shoot", true, 0); });
    f.add("pilot-shoot-right", 220, 280, [](cairo_t* cr) { paintPilot(cr, 220, 280, "shoot", false, 0); });
    // The same string names the texture and tells paintArtifact() what to draw. It is copied into
    // a std::string so that each stored painter keeps its own.
    for (const char* a : {"behemoth-wing", "algol-arm", "alien-head"}) {
        std::string which = a;
        f.add(
            which, 600, 600, [which](cairo_t* cr) { paintArtifact(cr, 600, 600, which); }, 0.6);
    }
}

} // namespace

// Builds the folder by letting each group append to the same object. All groups share one set of
// names, so a name used in one must not appear in another.
AtlasFolder globalFolder() {
    AtlasFolder f{"textures-global", {}};
    buttons(f);
    icons(f);
    cards(f);
    ships(f);
    planets(f);
    return f;
}

} // namespace assetgen
