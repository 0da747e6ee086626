// The backend drawing straight into a window at SDL's logical size (as in a real window), on the
// dummy video driver's software framebuffer: the picture is letterboxed with black bars, the
// frame's clear fills the picture only, and screenshots read the picture back.
#include "engine/sdl/SdlRenderBackend.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

using engine::DrawCommand;
using engine::QuadVertex;

namespace {

class SdlWindowOutputTest : public ::testing::Test {
protected:
    /// A window of winW x winH showing a logical picture of 20 x 40.
    void open(int winW, int winH) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("", 0, 0, winW, winH, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_RenderSetLogicalSize(renderer, 20, 40);
        backend = std::make_unique<engine::SdlRenderBackend>(renderer, 20, 40,
                                                             engine::SdlRenderBackend::Output::Window);
    }
    void TearDown() override {
        backend.reset();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    /// The whole window's pixels as 0xRRGGBB.
    std::vector<std::uint32_t> windowPixels(int w, int h) {
        std::vector<std::uint32_t> px(std::size_t(w) * h);
        SDL_RenderSetLogicalSize(renderer, 0, 0);
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, px.data(), w * 4), 0);
        SDL_RenderSetLogicalSize(renderer, 20, 40);
        for (auto& p : px)
            p &= 0xFFFFFF;
        return px;
    }
    static DrawCommand solid(float x, float y, float w, float h, std::uint32_t color) {
        DrawCommand c;
        c.color = color;
        c.corners = {QuadVertex{x, y, 0, 0}, QuadVertex{x + w, y, 1, 0}, QuadVertex{x, y + h, 0, 1},
                     QuadVertex{x + w, y + h, 1, 1}};
        return c;
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<engine::SdlRenderBackend> backend;
};

TEST_F(SdlWindowOutputTest, PictureIsLetterboxedAndReadBackAtTheWindowsScale) {
    open(80, 40); // twice the picture's width per height: bars of 30 pixels on each side
    backend->beginFrame(0x204060);
    const engine::Rect clip{0, 0, 10, 10};
    backend->setClip(&clip); // the clear still fills the whole picture under a first clipped draw
    backend->draw(solid(0, 0, 20, 20, 0xFF0000));
    backend->setClip(nullptr);
    backend->draw(solid(10, 20, 10, 20, 0x00FF00));
    backend->endFrame();

    const auto px = windowPixels(80, 40);
    auto at = [&](int x, int y) { return px[std::size_t(y) * 80 + x]; };
    EXPECT_EQ(at(0, 0), 0x000000u);
    EXPECT_EQ(at(29, 39), 0x000000u);
    EXPECT_EQ(at(50, 0), 0x000000u);
    EXPECT_EQ(at(79, 39), 0x000000u);
    EXPECT_EQ(at(30, 0), 0xFF0000u);
    EXPECT_EQ(at(45, 5), 0x204060u);
    EXPECT_EQ(at(30, 15), 0x204060u);
    EXPECT_EQ(at(45, 30), 0x00FF00u);

    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(backend->readPixels(rgba, w, h));
    ASSERT_EQ(w, 20);
    ASSERT_EQ(h, 40);
    auto shot = [&](int x, int y) {
        const std::uint8_t* p = &rgba[(std::size_t(y) * w + x) * 4];
        EXPECT_EQ(p[3], 255);
        return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    };
    EXPECT_EQ(shot(0, 0), 0xFF0000u);
    EXPECT_EQ(shot(9, 9), 0xFF0000u);
    EXPECT_EQ(shot(15, 5), 0x204060u);
    EXPECT_EQ(shot(19, 39), 0x00FF00u);
}

TEST_F(SdlWindowOutputTest, LargerWindowScalesThePictureUp) {
    open(40, 80); // the picture at twice its size, no bars
    backend->beginFrame(0x000080);
    backend->draw(solid(0, 0, 10, 10, 0xFFFFFF));
    backend->endFrame();
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(backend->readPixels(rgba, w, h));
    ASSERT_EQ(w, 40);
    ASSERT_EQ(h, 80);
    auto red = [&](int x, int y) { return rgba[(std::size_t(y) * w + x) * 4]; };
    auto blue = [&](int x, int y) { return rgba[(std::size_t(y) * w + x) * 4 + 2]; };
    EXPECT_EQ(red(19, 19), 255);
    EXPECT_EQ(red(20, 20), 0);
    EXPECT_EQ(blue(39, 79), 0x80);
}

TEST_F(SdlWindowOutputTest, SmallerWindowFiltersPicturesSoThinStrokesStay) {
    open(10, 20); // the picture at half its size
    // A one-pixel white column at an even and at an odd x: sampling every other pixel drops one.
    for (int column : {0, 1}) {
        std::vector<std::uint8_t> rgba(20 * 40 * 4, 0);
        for (int y = 0; y < 40; ++y) {
            std::uint8_t* p = &rgba[(std::size_t(y) * 20 + column) * 4];
            p[0] = p[1] = p[2] = 255;
        }
        for (std::size_t i = 3; i < rgba.size(); i += 4)
            rgba[i] = 255;
        const engine::TextureId id = backend->createTexture(20, 40, rgba.data(), false);
        ASSERT_NE(id, 0u);
        backend->beginFrame(0x000000);
        DrawCommand c = solid(0, 0, 20, 40, 0xFFFFFF);
        c.texture = id;
        backend->draw(c);
        backend->endFrame();
        const auto px = windowPixels(10, 20);
        EXPECT_GT(px[std::size_t(10) * 10 + 0] >> 16, 0u) << "the stroke at x " << column << " dropped out";
        backend->destroyTexture(id);
    }
}

} // namespace
