// The SDL backend's opaque fills (software renderer, headless): the frame's clear and the opaque
// fills copied from kept strips of their colour must give exactly the pixels SDL's own fills
// give, wherever a rectangle lies (fractional corners, off the target, under a clip), however
// tall it is, and however many colours a frame asks for.
#include "BackendDraws.h"

#include "engine/geom/Rect.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

using engine::DrawCommand;

namespace {

// A width that is not a multiple of four and a height that is not one of the strips' rows.
constexpr int kWidth = 90, kHeight = 70;

DrawCommand fillOf(float x, float y, float w, float h, std::uint32_t rgb) {
    DrawCommand c = backend_test::quad(0, x, y, w, h);
    c.color = rgb;
    return c;
}

struct Fill {
    float x, y, w, h;
    std::uint32_t rgb;
};

class FillTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = backend_test::headlessWindow(kWidth, kHeight);
        backend = window->renderBackend();
    }

    /// The frame the backend draws: the clear, then the fills under `clip`.
    std::vector<std::uint8_t> drawn(std::uint32_t clear, const std::vector<Fill>& fills,
                                    const std::optional<engine::Rect>& clip) {
        std::vector<DrawCommand> draws;
        for (const Fill& f : fills)
            draws.push_back(fillOf(f.x, f.y, f.w, f.h, f.rgb));
        auto px = backend_test::frameOf(*backend, clear, draws, clip);
        EXPECT_FALSE(px.empty());
        return px;
    }

    /// The same drawn with SDL's own clear and fills into a target of the backend's format.
    std::vector<std::uint8_t> sdlOwn(std::uint32_t clear, const std::vector<Fill>& fills,
                                     const std::optional<engine::Rect>& clip) {
        SDL_Renderer* r = backend->renderer();
        Uint32 format = 0;
        SDL_QueryTexture(backend->target(), &format, nullptr, nullptr, nullptr);
        SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
        EXPECT_NE(t, nullptr);
        SDL_SetRenderTarget(r, t);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, Uint8(clear >> 16), Uint8(clear >> 8), Uint8(clear), 255);
        SDL_RenderClear(r);
        if (clip) {
            SDL_Rect c{int(clip->x), int(clip->y), int(clip->width), int(clip->height)};
            if (c.w <= 0 || c.h <= 0)
                c = SDL_Rect{-2, -2, 1, 1}; // SDL takes an empty clip for none: one off the target
            SDL_RenderSetClipRect(r, &c);
        }
        for (const Fill& f : fills) {
            SDL_SetRenderDrawColor(r, Uint8(f.rgb >> 16), Uint8(f.rgb >> 8), Uint8(f.rgb), 255);
            const SDL_FRect rect{f.x, f.y, f.w, f.h};
            SDL_RenderFillRectF(r, &rect);
        }
        std::vector<std::uint8_t> px(std::size_t(kWidth) * kHeight * 4);
        EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kWidth * 4), 0);
        for (std::size_t i = 3; i < px.size(); i += 4)
            px[i] = 255;
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderTarget(r, backend->target());
        SDL_DestroyTexture(t);
        return px;
    }

    /// Pixels that differ between the two.
    static int differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        if (a.size() != b.size())
            return -1;
        int n = 0;
        for (std::size_t i = 0; i < a.size(); i += 4)
            n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
        return n;
    }

    std::unique_ptr<engine::SdlWindow> window;
    std::shared_ptr<engine::SdlRenderBackend> backend;
};

TEST_F(FillTest, OpaqueFillsGiveSdlsOwnPixels) {
    // Narrow and wide, fractional corners (cut toward zero, off the left and top too), taller
    // than a strip, thinner than a pixel (SDL fills one), past every edge, wider than the
    // target; overlapping, so that their order shows; more colours than the strips hold, and
    // more new ones than a frame may fill strips with.
    const std::vector<Fill> fills = {
        {3.7f, 2.2f, 15.9f, 30.f, 0xFF0000},    {20.5f, 4.9f, 16.f, 5.5f, 0x00FF00},
        {-0.6f, -3.4f, 17.2f, 40.7f, 0x0000FF}, {30.f, 10.f, 0.3f, 20.f, 0xFFFF00},
        {40.1f, 30.f, 60.f, 50.f, 0x00FFFF},    {-20.f, 50.f, 200.f, 3.f, 0xFF00FF},
        {10.f, 33.f, 24.f, 0.5f, 0x808080},     {50.f, -5.f, 20.f, 100.f, 0x102030},
        {61.9f, 12.1f, 18.9f, 17.f, 0x405060},  {5.f, 60.f, 70.f, 9.9f, 0x708090},
        {0.f, 20.f, 90.f, 16.f, 0xA0B0C0},      {33.f, 0.f, 19.f, 70.f, 0xFF0000},
        {-100.f, -100.f, 20.f, 20.f, 0xD0E0F0}, {45.f, 45.f, 16.f, 16.f, 0x00FF00},
        {2.f, 69.f, 24.f, 0.f, 0x808080},
    };
    const std::optional<engine::Rect> clips[] = {std::nullopt, engine::Rect{10.f, 8.f, 47.f, 41.f},
                                                 engine::Rect{0.f, 0.f, 0.f, 0.f}};
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip ? clip->width : -1.f);
        // Twice: the second frame finds some colours in the strips already.
        for (int frame = 0; frame < 2; ++frame) {
            SCOPED_TRACE(frame);
            const auto got = drawn(0x0A0B0C, fills, clip);
            EXPECT_EQ(differing(got, sdlOwn(0x0A0B0C, fills, clip)), 0);
        }
    }
}

TEST_F(FillTest, TheClearCoversEveryPixelWhateverTheClip) {
    for (const std::uint32_t clear : {0x102030u, 0xC08040u}) {
        SCOPED_TRACE(clear);
        backend->beginFrame(0xFFFFFF); // leaves white everywhere
        backend->endFrame();
        backend->beginFrame(clear);
        const engine::Rect clip{10.f, 10.f, 20.f, 20.f};
        backend->setClip(&clip);
        DrawCommand fill = fillOf(0, 0, 5, 5, 0); // a translucent fill: the clear goes first
        fill.alpha = 0.f;
        backend->draw(fill);
        backend->setClip(nullptr);
        backend->endFrame();
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(backend->readPixels(px, w, h));
        int wrong = 0;
        for (std::size_t i = 0; i < px.size(); i += 4)
            wrong += px[i] != std::uint8_t(clear >> 16) || px[i + 1] != std::uint8_t(clear >> 8) ||
                     px[i + 2] != std::uint8_t(clear);
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
