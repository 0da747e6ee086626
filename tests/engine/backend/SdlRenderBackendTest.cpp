// Pixel tests of the SDL backend on the software renderer, headless. Each test draws a small
// scene and checks pixels against values it works out itself.
#include "BackendDraws.h"

#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <vector>

using backend_test::quad;
using engine::DrawCommand;
using engine::QuadVertex;

namespace {

constexpr std::uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF, kWhite = 0xFFFFFFFF;

class SdlRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = backend_test::headlessWindow(64, 64);
        backend = window->renderBackend();
        // 8x8 texture: left half red, right half green, bottom-right quarter blue.
        std::vector<std::uint8_t> px(8 * 8 * 4);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const std::uint32_t c = x < 4 ? kRed : (y < 4 ? kGreen : kBlue);
                for (int k = 0; k < 4; ++k)
                    px[(y * 8 + x) * 4 + k] = std::uint8_t(c >> (24 - 8 * k));
            }
        }
        tex = backend->createTexture(8, 8, px.data(), false);
        repeatTex = backend->createTexture(8, 8, px.data(), true);
    }

    std::uint32_t at(int x, int y) {
        if (pixels.empty()) {
            int w = 0, h = 0;
            EXPECT_TRUE(backend->readPixels(pixels, w, h));
            EXPECT_EQ(w, 64);
            EXPECT_EQ(h, 64);
        }
        const std::uint8_t* p = &pixels[(y * 64 + x) * 4];
        return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
    }

    std::unique_ptr<engine::SdlWindow> window;
    std::shared_ptr<engine::SdlRenderBackend> backend;
    engine::TextureId tex = 0, repeatTex = 0;
    std::vector<std::uint8_t> pixels;
};

TEST_F(SdlRenderTest, UprightScaledAndSolidQuads) {
    backend->beginFrame(0x000000);
    backend->draw(quad(tex, 0, 0, 8, 8));    // 1:1
    backend->draw(quad(tex, 16, 0, 16, 16)); // 2x
    DrawCommand solid = quad(0, 40, 0, 8, 8);
    solid.color = 0xFFFFFF;
    solid.alpha = 0.5f;
    backend->draw(solid);
    backend->endFrame();
    EXPECT_EQ(at(1, 1), kRed);
    EXPECT_EQ(at(6, 1), kGreen);
    EXPECT_EQ(at(6, 6), kBlue);
    EXPECT_EQ(at(17, 1), kRed);
    EXPECT_EQ(at(30, 14), kBlue);
    EXPECT_EQ(at(33, 1), 0x000000FFu);
    const std::uint32_t grey = at(44, 4);
    EXPECT_NEAR(int(grey >> 24), 128, 1); // white at half alpha over black
    EXPECT_EQ(backend->stats().drawCalls, 3);
    EXPECT_EQ(backend->stats().textureSwitches, 1);
}

TEST_F(SdlRenderTest, MirroredAndRotatedQuads) {
    backend->beginFrame(0x000000);
    backend->draw(quad(tex, 0, 0, 8, 8, 1, 0, 0, 1)); // mirrored left-right by its UVs
    // Rotated a quarter turn clockwise: the texture's top edge runs down the right side.
    DrawCommand r;
    r.texture = tex;
    r.corners = {QuadVertex{24, 0, 0, 0}, QuadVertex{24, 8, 1, 0}, QuadVertex{16, 0, 0, 1},
                 QuadVertex{16, 8, 1, 1}};
    backend->draw(r);
    // Mirrored by geometry (a negative x scale): drawn leftwards from x = 40.
    DrawCommand m;
    m.texture = tex;
    m.corners = {QuadVertex{40, 0, 0, 0}, QuadVertex{32, 0, 1, 0}, QuadVertex{40, 8, 0, 1},
                 QuadVertex{32, 8, 1, 1}};
    backend->draw(m);
    backend->endFrame();
    EXPECT_EQ(at(1, 1), kGreen);
    EXPECT_EQ(at(6, 1), kRed);
    EXPECT_EQ(at(1, 6), kBlue);
    // rotated: texture x runs down (y), texture y runs leftwards
    EXPECT_EQ(at(22, 1), kRed);   // tex (0..3, 0..1)
    EXPECT_EQ(at(22, 6), kGreen); // tex (6, 1)
    EXPECT_EQ(at(17, 6), kBlue);  // tex (6, 6)
    EXPECT_EQ(at(38, 1), kRed);
    EXPECT_EQ(at(33, 1), kGreen);
    EXPECT_EQ(at(33, 6), kBlue);
}

TEST_F(SdlRenderTest, TintAlphaClipAndSubRegions) {
    backend->beginFrame(0x000000);
    DrawCommand tinted = quad(tex, 0, 0, 8, 8);
    tinted.color = 0x808080;
    backend->draw(tinted);
    DrawCommand faded = quad(tex, 8, 0, 8, 8);
    faded.alpha = 0.25f;
    backend->draw(faded);
    backend->draw(quad(tex, 16, 0, 8, 8, 0.5f, 0.5f, 1.f, 1.f)); // the blue quarter, scaled up
    const engine::Rect clip(24, 0, 4, 4);
    backend->setClip(&clip);
    backend->draw(quad(tex, 24, 0, 8, 8));
    backend->setClip(nullptr);
    backend->endFrame();
    EXPECT_NEAR(int(at(1, 1) >> 24), 128, 1);
    EXPECT_EQ(at(1, 1) & 0x00FFFF00u, 0u);
    EXPECT_NEAR(int(at(9, 1) >> 24), 64, 1);
    EXPECT_EQ(at(17, 1), kBlue);
    EXPECT_EQ(at(23, 7), kBlue);
    EXPECT_EQ(at(25, 1), kRed);
    EXPECT_EQ(at(25, 5), 0x000000FFu); // clipped away
    EXPECT_EQ(at(30, 1), 0x000000FFu);
}

// A backdrop faded to half (an opaque picture drawn at an alpha below full, scaled and tiled as
// the scrolling layers are) mixes with what is under it, frame after frame (the second frame
// draws from the pre-scaled copy); a picture with its own half-transparent pixels over it mixes
// by them, and faded as a whole (from a faded copy from the second frame on) by both.
TEST_F(SdlRenderTest, FadedOpaqueBackdropAndTranslucentPixelsMixWithWhatIsUnder) {
    std::vector<std::uint8_t> half(4 * 4 * 4);
    for (std::size_t i = 0; i < half.size(); i += 4) {
        half[i] = 0, half[i + 1] = 0, half[i + 2] = 255, half[i + 3] = 128; // blue at half
    }
    const engine::TextureId glass = backend->createTexture(4, 4, half.data(), false);
    const engine::TextureId glassLayer = backend->createTexture(4, 4, half.data(), true);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        pixels.clear();
        backend->beginFrame(0xFFFFFF);
        DrawCommand layer = quad(repeatTex, 0, 0, 32, 16, 0.f, 0.25f, 2.f, 1.25f); // 2x, scrolled
        layer.alpha = 0.5f;
        backend->draw(layer);
        backend->draw(quad(glass, 40, 0, 8, 8));
        DrawCommand fadedGlass = quad(glassLayer, 0, 32, 16, 16, 0.f, 0.5f, 2.f, 2.5f); // 1:1, scrolled
        fadedGlass.alpha = 0.5f;
        backend->draw(fadedGlass);
        backend->endFrame();
        auto near = [](std::uint32_t got, int r, int g, int b) {
            EXPECT_NEAR(int(got >> 24), r, 2) << std::hex << got;
            EXPECT_NEAR(int(got >> 16 & 0xFF), g, 2) << std::hex << got;
            EXPECT_NEAR(int(got >> 8 & 0xFF), b, 2) << std::hex << got;
            EXPECT_EQ(got & 0xFF, 0xFFu);
        };
        near(at(2, 1), 255, 128, 128);   // red over white
        near(at(12, 1), 128, 255, 128);  // green over white
        near(at(12, 10), 128, 128, 255); // blue over white
        near(at(44, 4), 127, 127, 255);  // the glass over white
        near(at(52, 4), 255, 255, 255);  // nothing drawn
        near(at(2, 34), 191, 191, 255);  // the glass at a quarter over white
        near(at(13, 45), 191, 191, 255);
    }
    EXPECT_GE(backend->scaledCopies(), 2); // the scaled backdrop and the faded glass
    backend->destroyTexture(glass);
    backend->destroyTexture(glassLayer);
}

TEST_F(SdlRenderTest, RepeatingTextureTilesAndScrolls) {
    backend->beginFrame(0x000000);
    // Two tiles across, shifted by half a tile: green, red, green, red ... in 4 px steps.
    backend->draw(quad(repeatTex, 0, 0, 16, 8, 0.5f, 0.f, 2.5f, 1.f));
    backend->endFrame();
    EXPECT_EQ(at(1, 1), kGreen);
    EXPECT_EQ(at(5, 1), kRed);
    EXPECT_EQ(at(9, 1), kGreen);
    EXPECT_EQ(at(13, 1), kRed);
    EXPECT_EQ(at(1, 6), kBlue);
    EXPECT_EQ(at(17, 1), 0x000000FFu);
}

TEST_F(SdlRenderTest, SameSceneGivesTheSamePixels) {
    auto frame = [&] {
        backend->beginFrame(0x102030);
        DrawCommand g;
        g.texture = tex;
        g.corners = {QuadVertex{10, 5, 0, 0}, QuadVertex{40, 12, 1, 0}, QuadVertex{4, 30, 0, 1},
                     QuadVertex{36, 50, 1, 1}};
        backend->draw(g);
        backend->endFrame();
        std::vector<std::uint8_t> px;
        int w, h;
        EXPECT_TRUE(backend->readPixels(px, w, h));
        return px;
    };
    const auto a = frame();
    EXPECT_EQ(a, frame());
    EXPECT_EQ(a[0], 0x10);
}

} // namespace

#include "engine/assets/PixelImage.h"
#include "engine/debug/Screenshot.h"

#include <filesystem>

namespace {

TEST_F(SdlRenderTest, ScreenshotWritesThePixelsOfTheTarget) {
    backend->beginFrame(0x204060);
    backend->draw(quad(tex, 0, 0, 8, 8));
    backend->endFrame();
    const auto file =
        std::filesystem::temp_directory_path() / ("ostrevane-shot-" + std::to_string(::getpid()) + ".png");
    engine::saveScreenshot(*backend, file);
    const auto img = engine::PixelImage::load(file);
    std::filesystem::remove(file);
    EXPECT_EQ(img.width, 64);
    EXPECT_EQ(img.pixel(1, 1), kRed);
    EXPECT_EQ(img.pixel(20, 20), 0x204060FFu);
}

TEST_F(SdlRenderTest, DetachedBackendDrawsNothingAndKeepsNoPixels) {
    backend->detach();
    EXPECT_EQ(backend->createTexture(1, 1, nullptr, false), 0u);
    backend->beginFrame(0);
    backend->draw(quad(tex, 0, 0, 8, 8));
    std::vector<std::uint8_t> px;
    int w, h;
    EXPECT_FALSE(backend->readPixels(px, w, h));
    EXPECT_THROW(engine::saveScreenshot(*backend, "/tmp/never.png"), std::runtime_error);
}

} // namespace
