// The SDL backend's fast paths (software renderer, headless). Pre-scaled copies: a scaled
// sprite or a scaled repeating picture drawn from its copy must give the pixels the scaled blit
// gave in the frame before the copy existed; sizes that change every frame get no copy; a
// destroyed texture takes its copies with it. The deferred clear: skipping it under an opaque
// cover of the whole target must never show anything else; a translucent repeating backdrop
// over the whole target laid over the clear from one copy gives the pixels of the clear and
// the blend.
#include "BackendDraws.h"

#include "engine/geom/Rect.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using backend_test::quad;
using engine::DrawCommand;
using engine::QuadVertex;

namespace {

constexpr int kSize = 128;

/// A w x h picture: colour gradients, and either full alpha or a soft round edge.
std::vector<std::uint8_t> picture(int w, int h, bool opaque) {
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
            const float dx = x + 0.5f - w / 2.f, dy = y + 0.5f - h / 2.f;
            const float d = std::sqrt(dx * dx + dy * dy) / (std::min(w, h) / 2.f);
            p[0] = std::uint8_t(x * 255 / w);
            p[1] = std::uint8_t(y * 255 / h);
            p[2] = std::uint8_t((x * 7 + y * 13) % 256);
            p[3] = opaque ? 255 : std::uint8_t(std::clamp(1.2f - d, 0.f, 1.f) * 255.f);
        }
    }
    return px;
}

/// A sprite scaled by -1 across, as the display tree hands it over: its top edge runs right to
/// left (a half turn), and its rows run upwards.
DrawCommand halfTurnMirror(engine::TextureId t, float x, float y, float w, float h) {
    DrawCommand c;
    c.texture = t;
    c.corners = {QuadVertex{x + w, y, 0.f, 0.f}, QuadVertex{x, y, 1.f, 0.f},
                 QuadVertex{x + w, y + h, 0.f, 1.f}, QuadVertex{x, y + h, 1.f, 1.f}};
    return c;
}

class PrescaledTest : public ::testing::Test {
public: // the case table reads the textures
    void SetUp() override {
        window = backend_test::headlessWindow(kSize, kSize);
        backend = window->renderBackend();
        const auto soft = picture(40, 40, false), opaque = picture(40, 40, true), sky = picture(32, 64, true);
        softTex = backend->createTexture(40, 40, soft.data(), false);
        opaqueTex = backend->createTexture(40, 40, opaque.data(), false);
        skyTex = backend->createTexture(32, 64, sky.data(), true);
        // Opaque in the middle, a half-transparent ring, transparent outside: drawing a ring
        // pixel as opaque, or leaving it out, shows far beyond the blend's rounding.
        auto ring = picture(40, 40, false);
        for (std::size_t i = 3; i < ring.size(); i += 4)
            ring[i] = ring[i] == 255 ? 255 : ring[i] > 100 ? 128 : 0;
        ringTex = backend->createTexture(40, 40, ring.data(), false);
        const auto nebula = picture(32, 64, false);
        nebulaTex = backend->createTexture(32, 64, nebula.data(), true);
    }

    /// One frame: a grey backdrop (so blending shows), then `c`, optionally clipped.
    std::vector<std::uint8_t> frame(const DrawCommand& c,
                                    const std::optional<engine::Rect>& clip = std::nullopt) {
        auto px = backend_test::frameOf(*backend, 0x406080, {c}, clip);
        EXPECT_FALSE(px.empty());
        return px;
    }

    std::unique_ptr<engine::SdlWindow> window;
    std::shared_ptr<engine::SdlRenderBackend> backend;
    engine::TextureId softTex = 0, opaqueTex = 0, skyTex = 0, nebulaTex = 0, ringTex = 0;
};

/// Channels that differ between two frames, and the largest difference.
struct Difference {
    int channels = 0;
    int largest = 0;
};
Difference compare(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    Difference d;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int v = std::abs(int(a[i]) - int(b[i]));
        d.channels += v != 0;
        d.largest = std::max(d.largest, v);
    }
    return d;
}

TEST_F(PrescaledTest, CopiesGiveThePixelsOfTheScaledBlit) {
    struct Case {
        const char* name;
        DrawCommand (*make)(const PrescaledTest&);
        std::optional<engine::Rect> clip;
        int maxDifference; // the unscaled blit's blending rounds up to two steps apart
    };
    const Case cases[] = {
        {"soft sprite shrunk",
         [](const PrescaledTest& t) { return quad(t.softTex, 10.6f, 20.3f, 25.2f, 25.2f); },
         {},
         2},
        {"soft sprite grown",
         [](const PrescaledTest& t) { return quad(t.softTex, 3.f, 4.f, 61.7f, 50.f); },
         {},
         2},
        {"opaque sprite shrunk",
         [](const PrescaledTest& t) { return quad(t.opaqueTex, 7.f, 9.f, 30.f, 22.f); },
         {},
         0},
        {"tinted, half alpha",
         [](const PrescaledTest& t) {
             DrawCommand c = quad(t.softTex, 30.f, 30.f, 26.f, 26.f);
             c.color = 0xFF8040;
             c.alpha = 0.5f;
             return c;
         },
         {},
         2},
        {"sub-region",
         [](const PrescaledTest& t) {
             return quad(t.softTex, 50.f, 5.f, 15.f, 15.f, 0.25f, 0.25f, 0.75f, 0.75f);
         },
         {},
         2},
        {"mirrored across, shrunk",
         [](const PrescaledTest& t) { return quad(t.softTex, 10.5f, 20.f, 25.f, 31.f, 1.f, 0.f, 0.f, 1.f); },
         {},
         2},
        {"mirrored across as a half turn mirrored up-down (a sprite scaled by -1 across)",
         [](const PrescaledTest& t) { return halfTurnMirror(t.softTex, 12.f, 8.f, 29.f, 22.f); },
         {},
         2},
        {"mirrored across, unscaled, opaque",
         [](const PrescaledTest& t) { return halfTurnMirror(t.opaqueTex, 70.f, 60.f, 40.f, 40.f); },
         {},
         0},
        // A copy this big is drawn band by band (its transparent margins skipped, its opaque
        // middle copied); here off the target's top left at a fraction of a pixel, and clipped.
        {"soft sprite grown big, off the top left",
         [](const PrescaledTest& t) { return quad(t.softTex, -90.4f, -70.7f, 300.f, 262.f); },
         {},
         2},
        {"ringed sprite grown big, off the top",
         [](const PrescaledTest& t) { return quad(t.ringTex, -30.f, -90.6f, 256.f, 270.f); },
         {},
         2},
        {"soft sprite grown big, clipped",
         [](const PrescaledTest& t) { return quad(t.ringTex, -20.6f, 3.2f, 290.f, 280.f); },
         engine::Rect{5.f, 10.f, 100.f, 90.f}, 2},
        {"mirrored up-down, grown, clipped",
         [](const PrescaledTest& t) { return quad(t.softTex, 20.f, 30.f, 50.f, 45.f, 0.f, 1.f, 1.f, 0.f); },
         engine::Rect{25.f, 35.f, 30.f, 30.f}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawCommand cmd = c.make(*this);
        const int before = backend->scaledCopies();
        const auto scaled = frame(cmd, c.clip); // first sight: a scaled blit
        EXPECT_EQ(backend->scaledCopies(), before);
        frame(cmd, c.clip); // second frame at that size: the copy is made
        EXPECT_EQ(backend->scaledCopies(), before + 1);
        const auto fromCopy = frame(cmd, c.clip);
        const Difference d = compare(scaled, fromCopy);
        EXPECT_LE(d.largest, c.maxDifference) << d.channels << " channels differ";
        EXPECT_EQ(backend->stats().drawCalls, 1);
    }
}

TEST_F(PrescaledTest, AClipCutsACopyWithoutShiftingIt) {
    // (SDL's own clipped scaled blit restarts its sampling at the clip edge; the copy is cut.)
    const DrawCommand cmd = quad(softTex, 10.f, 10.f, 27.f, 27.f);
    const engine::Rect clip{15.f, 12.f, 60.f, 60.f};
    const auto whole = frame(cmd); // unclipped, scaled blit
    frame(cmd, clip);
    const auto cut = frame(cmd, clip);
    ASSERT_EQ(backend->scaledCopies(), 1);
    const auto backdrop = frame(quad(softTex, 200.f, 200.f, 10.f, 10.f));
    int outside = 0, largest = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool in = x >= 15 && x < 75 && y >= 12 && y < 72;
            for (int k = 0; k < 4; ++k) {
                const std::size_t i = (std::size_t(y) * kSize + x) * 4 + k;
                if (in)
                    largest = std::max(largest, std::abs(int(cut[i]) - int(whole[i])));
                else
                    outside += cut[i] != backdrop[i];
            }
        }
    }
    EXPECT_LE(largest, 2);
    EXPECT_EQ(outside, 0);
}

TEST_F(PrescaledTest, ARepeatingPictureScrollsAsOneScaledPicture) {
    // The picture scaled to 128 x 120 once; scrolled by 0.3 its rows start 36 rows down.
    const DrawCommand still = quad(skyTex, 0.f, 0.f, 128.f, 120.f);
    const DrawCommand scrolled = quad(skyTex, 0.f, 0.f, 128.f, 120.f, 0.f, 0.3f, 1.f, 1.3f);
    const auto reference = frame(still); // a scaled blit of the whole picture
    frame(scrolled);
    frame(scrolled);
    ASSERT_EQ(backend->scaledCopies(), 1);
    const auto moved = frame(scrolled);
    int wrong = 0;
    for (int y = 0; y < 120; ++y) {
        const int from = (y + 36) % 120;
        for (int x = 0; x < kSize * 4; ++x)
            wrong += moved[std::size_t(y) * kSize * 4 + x] != reference[std::size_t(from) * kSize * 4 + x];
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(PrescaledTest, SizesThatChangeEveryFrameAndUnscaledDrawsGetNoCopy) {
    for (int f = 0; f < 20; ++f) {
        frame(quad(softTex, 5.f, 5.f, 20.f + float(f), 20.f + float(f))); // a scale tween
        frame(quad(softTex, 50.f, 50.f, 40.f, 40.f));                     // its own size
    }
    EXPECT_EQ(backend->scaledCopies(), 0);
    EXPECT_EQ(backend->scaledCopyBytes(), 0u);
}

TEST_F(PrescaledTest, TintedAndFadedDrawsOfOneSizeShareTheirCopy) {
    // The tint and fade are set on the copy for each draw: a fade's first frame finds the copy
    // its sprite was drawn from before (a copy of its own would only come two frames later, the
    // frame between drawn scaled).
    DrawCommand plain = quad(softTex, 5.f, 5.f, 30.f, 30.f), tinted = plain, faded = plain, both = plain;
    tinted.color = 0xFF0000;
    faded.alpha = 0.5f;
    both.color = 0x00FF00;
    both.alpha = 0.25f;
    for (int f = 0; f < 3; ++f)
        frame(plain);
    ASSERT_EQ(backend->scaledCopies(), 1);
    backend->beginFrame(0);
    for (const DrawCommand* c : {&plain, &tinted, &plain, &faded, &both, &tinted})
        backend->draw(*c);
    backend->endFrame();
    EXPECT_EQ(backend->scaledCopies(), 1);
}

TEST_F(PrescaledTest, APageComingOrGoingDropsTheCopiesNothingDrewLately) {
    // A planet left and the next one's pictures coming in: the last level's copies would only
    // add to what the pictures take meanwhile.
    const std::vector<std::uint8_t> page(std::size_t(600) * 600 * 4, 255);
    for (const bool coming : {true, false}) {
        SCOPED_TRACE(coming ? "a page made" : "a page destroyed");
        engine::TextureId old = coming ? 0 : backend->createTexture(600, 600, page.data(), false);
        for (int f = 0; f < 3; ++f) {
            backend->beginFrame(0);
            backend->draw(quad(softTex, 0.f, 0.f, 30.f, 30.f));
            if (f < 2)
                backend->draw(quad(opaqueTex, 40.f, 0.f, 20.f, 20.f)); // not drawn in the last frame
            backend->endFrame();
        }
        for (int f = 0; f < 2; ++f) { // still drawn
            backend->beginFrame(0);
            backend->draw(quad(softTex, 0.f, 0.f, 30.f, 30.f));
            backend->endFrame();
        }
        ASSERT_EQ(backend->scaledCopies(), 2);
        if (coming)
            old = backend->createTexture(600, 600, page.data(), false);
        else
            backend->destroyTexture(old);
        EXPECT_EQ(backend->scaledCopies(), 1);
        frame(quad(softTex, 0.f, 0.f, 30.f, 30.f));
        EXPECT_EQ(backend->scaledCopies(), 1) << "the copy still drawn is kept, not made again";
        backend->destroyTexture(old);
        backend->destroyTexture(softTex); // a fresh start for the next case
        const auto soft = picture(40, 40, false);
        softTex = backend->createTexture(40, 40, soft.data(), false);
    }
}

TEST_F(PrescaledTest, ANewCopyOverTheBudgetTakesThePlaceOfTheLongestUnused) {
    // Six copies of 1100 x 1100 (4.6 MiB each) over a 24 MiB budget, one a frame.
    auto big = [this](int i) { return quad(softTex, float(i), 0.f, 1100.f, 1100.f + float(i)); };
    for (int i = 0; i < 6; ++i) {
        for (int f = 0; f < 4; ++f) { // two frames make the copy, two more leave it unused after
            backend->beginFrame(0);
            backend->draw(big(i));
            backend->endFrame();
        }
    }
    // The first made its room for the sixth (a copy 1100 wide is made a column wider).
    std::size_t newest = 0;
    for (int i = 1; i < 6; ++i)
        newest += std::size_t(1101) * std::size_t(1100 + i) * 4;
    EXPECT_EQ(backend->scaledCopies(), 5);
    EXPECT_EQ(backend->scaledCopyBytes(), newest);
}

TEST_F(PrescaledTest, ADestroyedTextureTakesItsCopiesAlong) {
    for (int f = 0; f < 3; ++f) {
        backend->beginFrame(0);
        backend->draw(quad(softTex, 0.f, 0.f, 30.f, 30.f));
        backend->draw(quad(opaqueTex, 40.f, 0.f, 20.f, 20.f));
        backend->endFrame();
    }
    ASSERT_EQ(backend->scaledCopies(), 2);
    // (a width that is a multiple of four takes a column more: SDL copies it through memcpy)
    EXPECT_EQ(backend->scaledCopyBytes(), std::size_t(30 * 30 * 4 + 21 * 20 * 4));
    backend->destroyTexture(softTex);
    EXPECT_EQ(backend->scaledCopies(), 1);
    // The other copy is still found, not made again.
    frame(quad(opaqueTex, 40.f, 0.f, 20.f, 20.f));
    EXPECT_EQ(backend->scaledCopies(), 1);
    backend->detach();
    EXPECT_EQ(backend->scaledCopies(), 0);
}

TEST_F(PrescaledTest, CopiesUnusedForAWhileAreDropped) {
    for (int f = 0; f < 3; ++f)
        frame(quad(softTex, 0.f, 0.f, 30.f, 30.f));
    ASSERT_EQ(backend->scaledCopies(), 1);
    for (int f = 0; f < 300; ++f)
        frame(quad(softTex, 0.f, 0.f, 40.f, 40.f));
    EXPECT_EQ(backend->scaledCopies(), 0);
}

TEST_F(PrescaledTest, ATranslucentBackdropOverTheClearGivesThePixelsOfTheClearAndTheBlend) {
    auto backdrop = [this](float x, float w, float v0, float alpha, std::uint32_t color = 0xFFFFFF) {
        DrawCommand c = quad(nebulaTex, x, 0.f, w, kSize, 0.f, v0, 4.f, v0 + 2.f);
        c.alpha = alpha;
        c.color = color;
        return c;
    };
    DrawCommand sprite = quad(softTex, 20.f, 30.f, 40.f, 40.f);
    struct Case {
        const char* name;
        DrawCommand draw;
        std::uint32_t clear;
        bool clipped;
        bool spriteOnTop;
        bool laidOver; // drawn from a copy laid over the clear once it is worth one
    };
    const Case cases[] = {
        {"unscaled tiles, scrolled", backdrop(0.f, kSize, 0.3f, 1.f), 0x102030, false, false, true},
        {"scaled tiles", backdrop(0.f, kSize * 1.5f, 0.45f, 1.f), 0x102030, false, false, true},
        {"faded to a third", backdrop(0.f, kSize, 0.3f, 0.33f), 0x102030, false, false, true},
        {"another clear colour, a sprite on top", backdrop(0.f, kSize, 0.7f, 0.6f), 0xC08040, false, true,
         true},
        {"tinted: blended each frame", backdrop(0.f, kSize, 0.3f, 1.f, 0x80FF80), 0x102030, false, false,
         false},
        {"half a pixel off: blended each frame", backdrop(-1.5f, kSize + 3.f, 0.3f, 1.f), 0x203040, false,
         false, false},
        {"clipped: blended each frame", backdrop(0.f, kSize, 0.3f, 1.f), 0x304050, true, false, false},
        {"hidden: the clear", backdrop(0.f, kSize, 0.3f, 0.f), 0x405060, false, false, false},
    };
    const engine::Rect clip{0.f, 0.f, 100.f, 90.f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A texture of its own for each case: no copy of an earlier case is found or dropped.
        backend->destroyTexture(nebulaTex);
        const auto nebula = picture(32, 64, false);
        nebulaTex = backend->createTexture(32, 64, nebula.data(), true);
        DrawCommand cmd = c.draw;
        cmd.texture = nebulaTex;
        auto draw = [&] {
            frame(quad(0, 0, 0, kSize, kSize)); // leaves white in the target: a skipped clear would show it
            backend->beginFrame(c.clear);
            if (c.clipped)
                backend->setClip(&clip);
            backend->draw(cmd);
            backend->setClip(nullptr);
            if (c.spriteOnTop)
                backend->draw(sprite);
            backend->endFrame();
            std::vector<std::uint8_t> px;
            int w = 0, h = 0;
            EXPECT_TRUE(backend->readPixels(px, w, h));
            return px;
        };
        for (int f = 0; f < 3; ++f)
            draw(); // (a scaled picture's own copy is made meanwhile)
        const int copies = backend->scaledCopies();
        const auto blended = draw(); // the clear, then the blend: no copy laid over the clear yet
        for (int f = 0; f < 12; ++f) {
            const Difference d = compare(blended, draw());
            ASSERT_EQ(d.channels, 0) << "frame " << f << ", largest difference " << d.largest;
        }
        EXPECT_EQ(backend->scaledCopies() - copies, c.laidOver ? 1 : 0);
    }
}

TEST_F(PrescaledTest, TheClearIsSkippedOnlyUnderAnOpaqueCoverOfTheWholeTarget) {
    auto solid = [](float x, float y, float w, float h, std::uint32_t color, float alpha) {
        DrawCommand c = quad(0, x, y, w, h);
        c.color = color;
        c.alpha = alpha;
        return c;
    };
    struct Case {
        const char* name;
        std::vector<DrawCommand> draws;
        bool clipped;
        int x, y;             // the pixel looked at
        std::uint32_t expect; // RGBA
    };
    const Case cases[] = {
        {"nothing drawn: the clear", {}, false, 5, 5, 0x102030FF},
        {"a full fill replaces the clear",
         {solid(0, 0, kSize, kSize, 0xA0B0C0, 1.f)},
         false,
         100,
         3,
         0xA0B0C0FF},
        {"a fill one pixel short keeps it",
         {solid(0, 0, kSize - 1, kSize, 0xA0B0C0, 1.f)},
         false,
         kSize - 1,
         3,
         0x102030FF},
        {"a translucent fill blends over it",
         {solid(0, 0, kSize, kSize, 0xFFFFFF, 0.f)},
         false,
         9,
         9,
         0x102030FF},
        {"a clipped fill keeps it outside the clip",
         {solid(0, 0, kSize, kSize, 0xA0B0C0, 1.f)},
         true,
         100,
         100,
         0x102030FF},
        {"an opaque picture over the target, then a fill on top",
         {quad(opaqueTex, -2.f, -2.f, kSize + 4.f, kSize + 4.f), solid(0, 0, 10, 10, 0x00FF00, 1.f)},
         false,
         5,
         5,
         0x00FF00FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame(quad(0, 0, 0, kSize, kSize)); // leaves white in the target: a skipped clear would show it
        backend->beginFrame(0x102030);
        const engine::Rect clip{0.f, 0.f, 50.f, 50.f};
        if (c.clipped)
            backend->setClip(&clip);
        for (const DrawCommand& d : c.draws)
            backend->draw(d);
        backend->setClip(nullptr);
        backend->endFrame();
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(backend->readPixels(px, w, h));
        const std::uint8_t* p = &px[(std::size_t(c.y) * kSize + c.x) * 4];
        const std::uint32_t got =
            std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
        EXPECT_EQ(got, c.expect);
        EXPECT_EQ(backend->stats().drawCalls, int(c.draws.size()));
    }
}

} // namespace
