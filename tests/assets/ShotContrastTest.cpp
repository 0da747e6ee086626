// Every shot must stand apart from what it flies over, on a phone: each planet's enemy shots and
// the player's own are drawn at their size on a 540 x 960 screen and measured against every
// colour of that planet's backdrop (the two built-in star layers and the planet's own picture).
//
// The measure: the shot's solid pixels (alpha at least 0.9) split into its outline ring (the
// pixels on the edge of that shape) and its inside. Each part's contrast over a colour is the
// median, over its pixels, of the WCAG luminance contrast ratio between the pixel as drawn over
// that colour and the colour itself. A shot reads over a colour where its ring or its inside
// reaches 3:1; a dark ring round a bright inside does so over dark space and over a pale planet
// alike, and the test asks it of every colour that occurs anywhere on the backdrop.
//
// Each colour is judged as a field of its own, not as the patch of backdrop under the shot at each
// place: there the ring's and the inside's pixels lie over different colours wherever the
// backdrop changes within a shot's few pixels (a planet's rim, a star with its halo): a bright
// star under the bright inside with its dimmer halo under the dark ring defeats any shot of two
// tones, and a shot across a planet's rim is judged by medians that mix both sides, though the
// shot reads against each colour around it.
#include "assets/AssetFiles.h"

#include "Painters.h"
#include "Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_set>

using namespace assetgen;

namespace {

constexpr double kScreenWidth = 540, kScreenHeight = 960;
/// Pixels per design unit on a 540-wide screen (the canvas is 1718 units across).
constexpr double kScale = kScreenWidth / 1718.0;
constexpr double kMinContrast = 3.0;
/// The player's ship 2 flies 162 design units high.
constexpr double kShipHeight = 162;
/// Jupiter's sunlit face: the colours of its disc from this luminance up (about two thirds of it).
constexpr double kSunlit = 0.12;
/// The least contrast of ship 2 over the darkest colour of Jupiter's night side.
constexpr double kNightSide = 2.0;
/// A pixel of the shot is part of its shape from this alpha on: the soft fringe and any halo
/// outside it are left out, as they take on the colour of whatever is behind them.
constexpr double kSolid = 0.9;
/// The drawn shape fills at least this much of the shot's box in both directions.
constexpr double kMinFill = 0.8;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface makeSurface(int w, int h) {
    return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h), &cairo_surface_destroy);
}

const Texture& texture(const AtlasFolder& f, const std::string& name) {
    for (const Texture& t : f.textures)
        if (t.name == name)
            return t;
    throw std::runtime_error(f.name + ": no texture " + name);
}

/// A texture drawn on the phone screen at `height` design units (its own height unless told).
Surface drawAtPhoneSize(const Texture& t, double height = 0) {
    const double k = kScale * (height > 0 ? height / t.h : 1.0);
    Surface s = makeSurface(static_cast<int>(std::ceil(t.w * k)), static_cast<int>(std::ceil(t.h * k)));
    cairo_t* cr = cairo_create(s.get());
    cairo_scale(cr, k, k);
    t.draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

/// The planet's backdrop at phone size: both star layers (scaled to the screen's height as the
/// game does) tiled under the planet's picture, with a band of open space round the planet.
Surface backdrop(const Texture& planet) {
    const double pw = planet.w * kScale, ph = planet.h * kScale;
    const int W = static_cast<int>(pw + 120), H = static_cast<int>(ph + 120);
    Surface s = makeSurface(W, H);
    cairo_t* cr = cairo_create(s.get());
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    for (const char* layer : {"backgroundAsset_1.png", "backgroundAsset_2.png"}) {
        const std::string path = assettest::kInstall + "/builtin/" + layer;
        Surface pic(cairo_image_surface_create_from_png(path.c_str()), &cairo_surface_destroy);
        if (cairo_surface_status(pic.get()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error(path + ": cannot read");
        const double k = kScreenHeight / cairo_image_surface_get_height(pic.get());
        const double tw = cairo_image_surface_get_width(pic.get()) * k;
        for (double x = 0; x < W; x += tw)
            for (double y = 0; y < H; y += kScreenHeight) {
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_scale(cr, k, k);
                cairo_set_source_surface(cr, pic.get(), 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
            }
    }
    cairo_translate(cr, 60, 60);
    cairo_scale(cr, kScale, kScale);
    planet.draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
}

struct Pixel {
    double r, g, b, a; // premultiplied, 0..1
};

Pixel pixelAt(cairo_surface_t* s, int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    std::uint32_t v;
    std::memcpy(&v, row + 4 * x, 4);
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0, (v >> 24) / 255.0};
}

double luminance(double r, double g, double b) {
    auto lin = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

double contrast(double l1, double l2) {
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

/// A shot as drawn: its pixels in the ring and inside, with their colours.
struct Shape {
    struct P {
        int x, y;
        Pixel c;
    };
    std::vector<P> ring, inside;
    int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
};

Shape shapeOf(cairo_surface_t* s) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && pixelAt(s, x, y).a >= kSolid;
    };
    Shape sh;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!solid(x, y))
                continue;
            sh.minX = std::min(sh.minX, x), sh.maxX = std::max(sh.maxX, x);
            sh.minY = std::min(sh.minY, y), sh.maxY = std::max(sh.maxY, y);
            const bool edge = !solid(x - 1, y) || !solid(x + 1, y) || !solid(x, y - 1) || !solid(x, y + 1);
            (edge ? sh.ring : sh.inside).push_back({x, y, pixelAt(s, x, y)});
        }
    return sh;
}

/// Median contrast of one part of the shot drawn over a field of the backdrop colour `b`.
double partContrast(const std::vector<Shape::P>& part, Pixel b, std::vector<double>& scratch) {
    if (part.empty())
        return 1.0;
    scratch.clear();
    const double under = luminance(b.r, b.g, b.b);
    for (const Shape::P& p : part) {
        const double k = 1 - p.c.a;
        const double over = luminance(p.c.r + k * b.r, p.c.g + k * b.g, p.c.b + k * b.b);
        scratch.push_back(contrast(over, under));
    }
    std::nth_element(scratch.begin(), scratch.begin() + scratch.size() / 2, scratch.end());
    return scratch[scratch.size() / 2];
}

struct Worst {
    double contrast = 1e9, ring = 0, inside = 0, luminance = 0;
    int x = 0, y = 0; ///< one place on the backdrop with that colour
};

/// The lowest contrast of the shot over any colour of the backdrop (each colour once, with the
/// first place it occurs); pixels of the backdrop below `minAlpha` or darker than `minLuminance`
/// are left out.
Worst worstOver(const Shape& sh, const Surface& back, double minAlpha = 0, double minLuminance = 0) {
    cairo_surface_t* b = back.get();
    const int bw = cairo_image_surface_get_width(b), bh = cairo_image_surface_get_height(b);
    std::unordered_set<std::uint32_t> seen;
    Worst w;
    std::vector<double> scratch;
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x) {
            const Pixel c = pixelAt(b, x, y);
            if (c.a < minAlpha)
                continue;
            const std::uint32_t key = static_cast<std::uint32_t>(std::lround(c.r * 255)) << 16 |
                                      static_cast<std::uint32_t>(std::lround(c.g * 255)) << 8 |
                                      static_cast<std::uint32_t>(std::lround(c.b * 255));
            if (!seen.insert(key).second || luminance(c.r, c.g, c.b) < minLuminance)
                continue;
            const double ring = partContrast(sh.ring, c, scratch),
                         inside = partContrast(sh.inside, c, scratch);
            if (std::max(ring, inside) < w.contrast)
                w = {std::max(ring, inside), ring, inside, luminance(c.r, c.g, c.b), x, y};
        }
    return w;
}

struct PlanetShots {
    AtlasFolder (*folder)();
    const char* art;
    std::vector<std::string> shots;
};

} // namespace

TEST(ShotContrast, EveryShotStandsApartFromItsPlanetsBackdropEverywhereAtPhoneSize) {
    const AtlasFolder global = globalFolder();
    const std::vector<std::string> playerShots = {"bullet-ship", "bullet-ship-super",
                                                  "bullet-super-weapon-2"};
    const PlanetShots planets[] = {
        {&earthFolder, "earth", {"warrior-bullet", "warrior-3-bullet"}},
        {&marsFolder, "mars", {"warrior-bullet"}},
        {&jupiterFolder, "jupiter", {"bullet-phoenix"}},
        {&saturnFolder, "saturn", {"bullet-boss", "bullet-phoenix", "bullet-phoenix2"}},
        {&uranusFolder, "uranus", {"bullet-phoenix", "bullet-phoenix2"}},
        {&neptuneFolder, "neptune", {"bullet-warrior"}},
    };
    for (const PlanetShots& p : planets) {
        const AtlasFolder folder = p.folder();
        const Surface back = backdrop(texture(global, p.art));
        std::vector<const Texture*> shots;
        for (const std::string& n : p.shots)
            shots.push_back(&texture(folder, n));
        for (const std::string& n : playerShots)
            shots.push_back(&texture(global, n));
        for (const Texture* t : shots) {
            SCOPED_TRACE(std::string(p.art) + " / " + t->name);
            const Surface shot = drawAtPhoneSize(*t);
            const Shape sh = shapeOf(shot.get());
            ASSERT_GE(sh.maxX, 0) << "nothing drawn";
            const int sw = cairo_image_surface_get_width(shot.get()),
                      sh2 = cairo_image_surface_get_height(shot.get());
            EXPECT_GE(sh.maxX - sh.minX + 1, kMinFill * t->w * kScale)
                << "drawn width of a " << sw << " px box";
            EXPECT_GE(sh.maxY - sh.minY + 1, kMinFill * t->h * kScale)
                << "drawn height of a " << sh2 << " px box";
            EXPECT_FALSE(sh.inside.empty()) << "all ring, no inside";
            const Worst w = worstOver(sh, back);
            std::printf("%-8s %-22s worst %.2f:1 (ring %.2f, inside %.2f) over luminance %.3f\n", p.art,
                        t->name.c_str(), w.contrast, w.ring, w.inside, w.luminance);
            EXPECT_GE(w.contrast, kMinContrast)
                << "over the colour at " << w.x << ", " << w.y << " of the backdrop (luminance "
                << w.luminance << "): ring " << w.ring << ", inside " << w.inside;
        }
    }
}

// The player's ship 2 is orange, and Jupiter's planet, filling the bottom of its first levels where
// the ship flies, is tan: the ship's outline must part the two. The same measure as the shots',
// the ship at the height it flies at, over every colour of the planet's sunlit face (the disc's
// colours from kSunlit up). On the night side, darker than the ship's hull, the hull stands out
// by its own light and the dark outline cannot help; the shading of the hull is kept bright
// enough for about 2:1 there.
TEST(ShotContrast, ShipTwoStandsApartFromJupitersPlanetAtPhoneSize) {
    const AtlasFolder global = globalFolder();
    const Texture& planet = texture(global, "jupiter");
    Surface disc = makeSurface(static_cast<int>(std::ceil(planet.w * kScale)),
                               static_cast<int>(std::ceil(planet.h * kScale)));
    cairo_t* cr = cairo_create(disc.get());
    cairo_scale(cr, kScale, kScale);
    planet.draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(disc.get());
    const Shape sh = shapeOf(drawAtPhoneSize(texture(global, "ship-2"), kShipHeight).get());
    ASSERT_FALSE(sh.ring.empty());
    for (const auto& [from, least] : {std::pair{kSunlit, kMinContrast}, std::pair{0.0, kNightSide}}) {
        const Worst w = worstOver(sh, disc, 1.0, from);
        std::printf("jupiter  ship-2 from luminance %.2f: worst %.2f:1 (ring %.2f, inside %.2f) over "
                    "luminance %.3f\n",
                    from, w.contrast, w.ring, w.inside, w.luminance);
        EXPECT_GE(w.contrast, least) << "over the colour at " << w.x << ", " << w.y
                                     << " of the planet (luminance " << w.luminance << "): ring " << w.ring
                                     << ", inside " << w.inside;
    }
}
