// Start-up cost of the engine side: a headless 540x960 window and engine, then the global
// atlas (1x: the scale of a 540 px wide screen) and the sound folder loaded through the asset
// manager, frame step by frame step, until progress reaches 1. Reports the frames it took and
// the process's peak RSS. Needs the generated install folder.
#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>

namespace {

double peakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_StartupToGlobalAssets(benchmark::State& state) {
    const std::filesystem::path install = OSTREVANE_INSTALL_DIR;
    const int scale = int(state.range(0));
    if (!std::filesystem::is_directory(install / "textures-global")) {
        state.SkipWithError("no generated install folder");
        return;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    int frames = 0;
    for (auto _ : state) {
        engine::WindowConfig config;
        config.headless = true;
        engine::SdlWindow window(config);
        engine::Engine engine(window.renderBackend(), std::make_shared<engine::NullAudioBackend>());
        engine::AssetManager assets(window.renderBackend(), engine.audioBackend(), float(scale), install,
                                    engine.frameTasks());
        assets.enqueue("textures-global/" + std::to_string(scale) + "x");
        assets.enqueue("audio");
        bool done = false;
        assets.loadQueue([&](double ratio) { done = ratio == 1.0; });
        frames = 0;
        while (!done) {
            engine.advanceFrame();
            ++frames;
        }
        engine.render();
        benchmark::DoNotOptimize(assets.hasTexture(""));
    }
    state.counters["frames"] = frames;
    state.counters["peakRSS_MiB"] = peakRssMiB();
}
BENCHMARK(BM_StartupToGlobalAssets)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
