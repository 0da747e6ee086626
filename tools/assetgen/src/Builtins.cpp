/*
 * Paints the splash screen, two star backdrops and a cloud strip with cairo, and writes them as
 * PNG files next to two bitmap fonts. Each painter returns a new surface that save() writes and
 * destroys. Fixed random seeds keep the pictures the same from run to run. Elements that cross a
 * tile edge go through wrapped(), which repeats them one tile away so that the edges meet.
 */
#include "Builtins.h"

#include "Draw.h"
#include "Painters.h"
#include "PixelFont.h"
#include "Png.h"

#include <cmath>

namespace assetgen {

namespace {

using WrapDraw = std::function<void(double dx, double dy)>;

/// Draws an element at every offset that can reach the tile, so the picture wraps seamlessly.
void wrapped(double w, double h, bool wrapX, bool wrapY, const WrapDraw& fn) {
    // Wrapping both axes gives nine calls, one axis three, none a single call. This is enough as
    // long as no element reaches further than one tile.
    for (int ix = wrapX ? -1 : 0; ix <= (wrapX ? 1 : 0); ++ix)
        for (int iy = wrapY ? -1 : 0; iy <= (wrapY ? 1 : 0); ++iy)
            fn(ix * w, iy * h);
}

// All random values are drawn before wrapped() is called, so the copies of a star are identical on
// both sides of a seam. Drawing them inside the callback would break the match.
void stars(cairo_t* cr, Rng& rng, double w, double h, int count, double minR, double maxR, double alpha) {
    for (int i = 0; i < count; ++i) {
        double x = rng.uniform(0, w), y = rng.uniform(0, h);
        double r = rng.uniform(minR, maxR);
        double t = rng.uniform();
        // About 60 percent of the stars are white, 20 percent blue and 20 percent warm.
        Rgb c = t < 0.6 ? hex(0xE8F0FF) : (t < 0.8 ? hex(0xA8C8FF) : hex(0xFFE0B0));
        double a = alpha * rng.uniform(0.4, 1.0);
        wrapped(w, h, true, true, [&](double dx, double dy) {
            if (r > 1.4)
                glowDot(cr, x + dx, y + dy, r * 3.5, c, a * 0.35);
            setColor(cr, c, a);
            cairo_arc(cr, x + dx, y + dy, r * 0.5, 0, 2 * M_PI);
            cairo_fill(cr);
        });
    }
}

void nebula(cairo_t* cr, Rng& rng, double w, double h, int count, Rgb a, Rgb b, double alpha) {
    for (int i = 0; i < count; ++i) {
        double x = rng.uniform(0, w), y = rng.uniform(0, h);
        // The largest radius is 35 percent of the width, well below one tile, as wrapped() needs.
        double r = rng.uniform(w * 0.12, w * 0.35);
        Rgb c = mix(a, b, rng.uniform());
        double al = alpha * rng.uniform(0.5, 1.0);
        wrapped(w, h, true, true, [&](double dx, double dy) { glowDot(cr, x + dx, y + dy, r, c, al); });
    }
}

cairo_surface_t* backdrop1() {
    const int W = 512, H = 1024;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(s);
    setColor(cr, hex(0x05060F));
    cairo_paint(cr);
    Rng rng(101);
    nebula(cr, rng, W, H, 16, hex(0x241860), hex(0x0B3050), 0.6);
    stars(cr, rng, W, H, 420, 0.6, 1.6, 0.8);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* backdrop2() {
    const int W = 512, H = 1024;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(s);
    Rng rng(202);
    // Nothing is painted first, so the surface stays transparent between the stars and a layer
    // behind it shows through.
    nebula(cr, rng, W, H, 9, hex(0x3A1C6E), hex(0x123E6E), 0.18);
    stars(cr, rng, W, H, 70, 1.2, 3.2, 1.0);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* clouds() {
    const int W = 1024, H = 256;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(s);
    Rng rng(303);
    for (int layer = 0; layer < 3; ++layer) {
        Rgb c = layer == 0 ? hex(0x8A93B8) : (layer == 1 ? hex(0xB8C0DC) : hex(0xE4E8F6));
        for (int i = 0; i < 30; ++i) {
            double x = rng.uniform(0, W);
            double y = H * 0.5 + rng.uniform(-0.1, 0.12) * H + layer * 8;
            // Later layers are lighter, sit 8 pixels lower each and have smaller puffs: the radius
            // factor goes 1.0, 0.82, 0.64. The strip wraps sideways only.
            double r = rng.uniform(45, 95) * (1.0 - layer * 0.18);
            wrapped(W, H, true, false, [&](double dx, double) { glowDot(cr, x + dx, y, r, c, 0.55); });
        }
    }
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* splash() {
    const int W = 512, H = 1024;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(s);
    cairo_rectangle(cr, 0, 0, W, H);
    fillVertical(cr, 0, H, hex(0x04040C), hex(0x0E1030));
    // Drops the background rectangle; a path left open here would be joined to the first star's
    // arc.
    cairo_new_path(cr);
    Rng rng(404);
    stars(cr, rng, W, H, 260, 0.6, 2.2, 0.9);
    // A planet rising at the bottom.
    cairo_arc(cr, W * 0.5, H * 1.18, W * 0.85, 0, 2 * M_PI);
    // The centre lies below the picture at about y = 1208 with a radius of 435, so just the cap
    // from about y = 773 down is visible.
    fillRadial(cr, W * 0.4, H * 0.8, W * 1.1, hex(0x3A7BD5), hex(0x081838));
    glowPath(cr, hex(0x66CCFF), 18, 0.12);
    cairo_new_path(cr);
    paintPlayerShip(cr, W * 0.5 - 70, H * 0.52, 140, 190, 1);
    setColor(cr, hex(0x00FFC8));
    labelText(cr, "OSTREVANE", W * 0.5, H * 0.3, W * 0.86, 60, hex(0x00FFC8));
    cairo_destroy(cr);
    return s;
}

// Takes over the surface: the caller must not use it afterwards.
void save(cairo_surface_t* s, const std::string& path) {
    writePng(s, path);
    cairo_surface_destroy(s);
}

} // namespace

void writeBuiltins(const std::string& dir) {
    makeDirs(dir);
    save(splash(), dir + "/splash.png");
    save(backdrop1(), dir + "/backgroundAsset_1.png");
    save(backdrop2(), dir + "/backgroundAsset_2.png");
    save(clouds(), dir + "/bitmap_clouds.png");
    // The counter face is set smaller for its size: the HUD rows give a 72-unit score six digits
    // in under 200 units and less than half its size in height.
    regularFont().writeBitmapFont(dir, "Minecraftia", 4, PixelFont::kRows + 1);
    boldFont().writeBitmapFont(dir, "_Minecraftia", 4, 16);
}

} // namespace assetgen
