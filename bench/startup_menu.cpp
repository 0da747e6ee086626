// Start-up to an interactive main menu (budget <= 400 ms): the real game in-process, headless,
// drawing each frame with SDL's software renderer at 540x960, from the window's creation to the
// first frame where the main menu is up, the splash gone and its play button takes a touch.
// Times are wall time (manual); cpu_ms is the process's CPU time over the same span. Every
// iteration is a first launch on a fresh save folder. Run alone: --benchmark_filter=Startup.
#include "support/scene/GameScene.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>

namespace {

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_StartupToMainMenu(benchmark::State& state) {
    if (!std::filesystem::is_directory(std::filesystem::path(OSTREVANE_INSTALL_DIR) / "textures-global")) {
        state.SkipWithError("no generated install folder");
        return;
    }
    double cpu = 0;
    int frames = 0;
    for (auto _ : state) {
        support::GameScene scene;
        const double c0 = processCpuSeconds();
        const support::GameScene::Boot boot = scene.bootToMainMenu();
        cpu += processCpuSeconds() - c0;
        frames = boot.frames;
        state.SetIterationTime(boot.seconds);
    }
    state.counters["frames"] = frames;
    state.counters["cpu_ms"] = 1000.0 * cpu / double(state.iterations());
    state.counters["peakRSS_MiB"] = support::peakRssMiB();
}
BENCHMARK(BM_StartupToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
