/*
 * Turns short look names into drawing parameters and registers the matching textures in a folder.
 * addLooks() passes each suffix through lookFor(), while the spawn and explosion helpers add
 * numbered frames. The painting is stored in lambdas that hold their own copies of the look and
 * size, so the caller's values may go away.
 */
#include "CatalogCommon.h"

namespace assetgen {

const std::vector<std::string>& allLooks() {
    static const std::vector<std::string> looks = {
        "up",         "down",        "left",          "right",         "right-up", "right-down",
        "left-up",    "left-down",   "patrol-left",   "patrol-right",  "boost-up", "boost-down",
        "boost-left", "boost-right", "fly-left-up-1", "fly-right-up-1"};
    return looks;
}

// Works on a copy and changes just angle, bank and boost; the palette and the rest come from the
// base look. Any suffix not handled by a case here goes to directionAngle().
EnemyLook lookFor(EnemyLook l, const std::string& s) {
    if (s == "start") {
        l.angle = 0;
    } else if (s == "patrol-left") {
        l.angle = 0;
        l.bank = -1;
    } else if (s == "patrol-right") {
        l.angle = 0;
        l.bank = 1;
    } else if (s.rfind("boost-", 0) == 0) {
        // Skips the six characters of "boost-", so "boost-left" takes the angle of "left".
        l.angle = directionAngle(s.substr(6));
        l.boost = true;
    } else if (s == "fly-left-up-1") {
        l.angle = directionAngle("left-up");
        l.boost = true;
    } else if (s == "fly-right-up-1") {
        l.angle = directionAngle("right-up");
        l.boost = true;
    } else if (s == "patrol" || s == "patrol-normal") {
        l.angle = 0;
    } else {
        l.angle = directionAngle(s);
    }
    return l;
}

void addLooks(AtlasFolder& f, const std::string& prefix, const EnemyLook& look, double w, double h,
              const std::vector<std::string>& suffixes, double res) {
    for (const auto& s : suffixes) {
        EnemyLook l = lookFor(look, s);
        f.add(
            prefix + s, w, h, [l, w, h](cairo_t* cr) { paintEnemy(cr, w, h, l); }, res);
    }
}

void addSpawnFrames(AtlasFolder& f, const std::string& prefix, const EnemyLook& look, double w, double h,
                    int n, double res) {
    f.addFrames(
        prefix, n, w, h,
        [look, w, h](cairo_t* cr, int i, int count) {
            // With four frames t is 0.25, 0.5, 0.75 and 1, so the glow falls from 1.75 to the
            // normal 1.0.
            double t = static_cast<double>(i + 1) / count;
            EnemyLook l = look;
            l.glow = 1.0 + (1.0 - t);
            paintSpawnFlash(cr, w, h, t, look.pal.glow);
            paintEnemy(cr, w, h, l);
        },
        res);
}

void addExplosion(AtlasFolder& f, const std::string& prefix, int frames, double size, const Palette& pal,
                  double res) {
    // One seed serves all frames, so they show the same explosion growing.
    std::uint64_t seed = hashName(prefix);
    f.addFrames(
        prefix, frames, size, size,
        [size, pal, seed](cairo_t* cr, int i, int n) { paintExplosion(cr, size, size, i, n, pal, seed); },
        res);
}

} // namespace assetgen
