// Draw throughput on SDL's software renderer, headless, 540x960: the engine drawing N sprites
// of one atlas (display tree -> RenderSupport -> SdlRenderBackend) against a raw SDL loop
// drawing the same sprites with SDL_RenderCopyF. BM_DrawRatio reports engine/raw (aim <= 1.3).
#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/render/Texture.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

// The page holds 8 by 8 cells, 64 sprites. The quotient must stay 8, because the row and column
// sums below use a literal 8.
constexpr int kPage = 512, kSprite = 64;

struct Scene {
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<engine::Texture> page;
    std::vector<std::shared_ptr<engine::Texture>> frames;
    SDL_Texture* rawTexture = nullptr; ///< the same pixels uploaded directly, for the raw loop
    struct Sprite {
        SDL_Rect src;
        SDL_FRect dst;
    };
    std::vector<Sprite> sprites;
    std::shared_ptr<engine::Sprite> root;

    // One scene for the whole process, made on first use: the three benchmarks share its window,
    // its page and the last layout built.
    static Scene& get() {
        static Scene s;
        return s;
    }

    Scene() {
        // Must come before the window is made: SDL reads the variable when its video subsystem
        // starts, and the dummy driver needs no display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        engine::WindowConfig c;
        c.headless = true;
        window = std::make_unique<engine::SdlWindow>(c);
        engine = std::make_unique<engine::Engine>(window->renderBackend(),
                                                  std::make_shared<engine::NullAudioBackend>(false));
        // A page of 64 round, soft-edged sprites (alpha blending on every pixel of the edge).
        std::vector<std::uint8_t> px(std::size_t(kPage) * kPage * 4);
        for (int y = 0; y < kPage; ++y) {
            for (int x = 0; x < kPage; ++x) {
                // Offsets from the cell's centre: its pixels run from 0 to 63, so the middle lies
                // at 31.5.
                const float dx = float(x % kSprite) - 31.5f, dy = float(y % kSprite) - 31.5f;
                const float d = std::sqrt(dx * dx + dy * dy);
                std::uint8_t* p = &px[(std::size_t(y) * kPage + x) * 4];
                p[0] = std::uint8_t(40 + x / 3);
                p[1] = std::uint8_t(40 + y / 3);
                p[2] = 200;
                // Opaque within radius 28, then fading to nothing at 32: at distance 30 alpha is 2
                // * 63 = 126, and the highest faded value, 252, still fits a byte.
                p[3] = d < 28.f ? 255 : d < 32.f ? std::uint8_t((32.f - d) * 63.f) : 0;
            }
        }
        page = engine::Texture::fromPixels(window->renderBackend(), kPage, kPage, px.data());
        for (int i = 0; i < (kPage / kSprite) * (kPage / kSprite); ++i) {
            const engine::Rect r(float((i % 8) * kSprite), float((i / 8) * kSprite), kSprite, kSprite);
            frames.push_back(engine::Texture::subTexture(page, r));
        }
        SDL_Renderer* renderer = window->sdlRenderer();
        rawTexture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPage, kPage);
        // The page's bytes lie in R, G, B, A order but the raw texture is ARGB8888; uploaded
        // without this step, its channels would be mixed up.
        std::vector<std::uint8_t> argb(px.size());
        SDL_ConvertPixels(kPage, kPage, SDL_PIXELFORMAT_RGBA32, px.data(), kPage * 4,
                          SDL_PIXELFORMAT_ARGB8888, argb.data(), kPage * 4);
        SDL_UpdateTexture(rawTexture, nullptr, argb.data(), kPage * 4);
        SDL_SetTextureBlendMode(rawTexture, SDL_BLENDMODE_BLEND);
    }

    void build(int n) {
        // Asking for the same count again keeps the tree and the list, so repeated runs of a
        // benchmark don't rebuild them.
        if (root && int(sprites.size()) == n)
            return;
        // Seeded afresh for each build, so a given n yields the same positions whichever benchmark
        // asks for it.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(0.f, 540.f - kSprite), y(0.f, 960.f - kSprite);
        root = std::make_shared<engine::Sprite>();
        sprites.clear();
        for (int i = 0; i < n; ++i) {
            const int f = i % int(frames.size());
            auto image = std::make_shared<engine::Image>(frames[f]);
            // Whole-pixel positions keep fractional placement out of the comparison. The upper
            // bounds, 476 and 896, keep every sprite inside the 540x960 area.
            const float px = std::floor(x(rng)), py = std::floor(y(rng));
            image->setX(px);
            image->setY(py);
            root->addChild(image);
            // Mirrors the image just added, in the same order, so both loops overlap sprites
            // alike. Frame 10 is column 2, row 1, hence a source corner of (128, 64).
            sprites.push_back(Sprite{SDL_Rect{(f % 8) * kSprite, (f / 8) * kSprite, kSprite, kSprite},
                                     SDL_FRect{px, py, float(kSprite), float(kSprite)}});
        }
        engine->setRoot(root);
    }

    void engineFrame() { engine->render(); }

    void rawFrame() {
        SDL_Renderer* r = window->sdlRenderer();
        // The raw loop draws into the backend's own target, so its copies land on the same kind of
        // surface as the engine's.
        SDL_SetRenderTarget(r, window->renderBackend()->target());
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Sprite& s : sprites)
            SDL_RenderCopyF(r, rawTexture, &s.src, &s.dst);
        // SDL may batch the copies; flushing runs them here, inside the timed frame, instead of at
        // some later call.
        SDL_RenderFlush(r);
    }
};

void BM_EngineDraw(benchmark::State& state) {
    Scene& s = Scene::get();
    s.build(int(state.range(0)));
    for (auto _ : state)
        s.engineFrame();
    state.counters["drawCalls"] = s.window->renderBackend()->stats().drawCalls;
    state.counters["textureSwitches"] = s.window->renderBackend()->stats().textureSwitches;
}
BENCHMARK(BM_EngineDraw)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_RawSdlDraw(benchmark::State& state) {
    Scene& s = Scene::get();
    s.build(int(state.range(0)));
    for (auto _ : state)
        s.rawFrame();
}
BENCHMARK(BM_RawSdlDraw)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

/// Alternates both loops inside one measurement (so machine noise hits both alike) and reports
/// engine time / raw time.
void BM_DrawRatio(benchmark::State& state) {
    Scene& s = Scene::get();
    s.build(int(state.range(0)));
    using Clock = std::chrono::steady_clock;
    double engineSec = 0, rawSec = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        s.engineFrame();
        auto t1 = Clock::now();
        s.rawFrame();
        auto t2 = Clock::now();
        engineSec += std::chrono::duration<double>(t1 - t0).count();
        rawSec += std::chrono::duration<double>(t2 - t1).count();
    }
    // Divides the summed times instead of averaging each frame's ratio, so one very short raw
    // frame cannot dominate: 0.26 s against 0.2 s gives 1.3. A result of 0 means no raw time was
    // measured.
    state.counters["ratio"] = rawSec > 0 ? engineSec / rawSec : 0.0;
    state.counters["engine_ms"] = 1000.0 * engineSec / double(state.iterations());
    state.counters["raw_ms"] = 1000.0 * rawSec / double(state.iterations());
}
BENCHMARK(BM_DrawRatio)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
