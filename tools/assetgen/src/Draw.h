#pragma once
// Drawing helpers shared by every painter: colours, glow, gradients, shapes.
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Rgb {
    double r = 1, g = 1, b = 1;
};

Rgb hex(std::uint32_t rgb);
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighten(Rgb c, double t);
Rgb darken(Rgb c, double t);

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

/// A planet's or a family's colours.
struct Palette {
    Rgb base, light, dark, accent, glow;
};

/// Strokes the current path several times, wide and faint, for a soft halo; keeps the path.
void glowPath(cairo_t* cr, Rgb c, double width, double alpha = 0.16, int passes = 5);
/// Radial soft light blob centred at (x, y).
void glowDot(cairo_t* cr, double x, double y, double radius, Rgb c, double alpha = 1.0);
/// Fills the current path with a vertical gradient top->bottom; keeps the path.
void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
/// Fills the current path with a radial gradient; keeps the path.
void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void polygon(cairo_t* cr, const std::vector<double>& xy);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
/// A star with n points.
void starPath(cairo_t* cr, double cx, double cy, double rOut, double rIn, int n, double rot = 0);

/// Deterministic pseudo-random numbers for art (never the game's generator).
class Rng {
public:
    explicit Rng(std::uint64_t seed) : _s(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
    std::uint64_t next();
    double uniform(double lo = 0.0, double hi = 1.0);
    int range(int lo, int hiExclusive);

private:
    std::uint64_t _s;
};

std::uint64_t hashName(const std::string& s);

/// A draw call: paints into [0,w]x[0,h] design units (the context is already scaled).
using DrawFn = std::function<void(cairo_t*)>;

} // namespace assetgen
