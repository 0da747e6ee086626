// Frame times of every planet's costliest level in full play, with pickups: the real game
// in-process, headless, at 540x960, SDL's software renderer drawing into its offscreen target,
// the flow tests' pilot flying (steering under the nearest enemy, firing, bombing crowds) and
// collecting the crystals, coins and upgrades that fall into its path.
//
//   BM_PlanetLevel/<row>  the level of row <row> of kLevels entered afresh three times, each
//                         time flown from a second after its start (the endless stage: from its
//                         130th second) through the next eight seconds; every frame (logic and
//                         drawing) is timed. OSTREVANE_BENCH_TRACE=1 prints the entry's frames
//                         over 2 ms (logic and drawing apart) and the draw census of each pass's
//                         last frame, OSTREVANE_BENCH_DUMP=<dir> writes its state dump and picture
//   BM_PlanetSurvey       every level of every registered planet once (the same window),
//                         OSTREVANE_BENCH_TRACE=1 prints one line per level: to pick the rows
//
// Counters: median_us, p99_us, max_us (wall time of a frame), cpu_median_us (the thread's CPU),
// allocs_per_frame (operator new on the game's thread in the measured frames), pickups (falling
// on average), entry_max_ms (the longest frame of entering the level), entry_max_cpu_ms (the most
// CPU of the game's thread in one of those frames: without a loaded machine's waits), peakRSS_MiB,
// process_cpu_us (the whole process's CPU per measured frame, every thread).
// OSTREVANE_BENCH_WINDOW=auto|software (with DISPLAY set, SDL_VIDEODRIVER unset) flies in a real
// window, each frame presented, the renderer picked as the program's `--renderer` does.
// OSTREVANE_BENCH_ALLOC_STACKS=1 writes the call stack of each measured allocation to stderr
// (`addr2line -f -C -e ostrevane_bench`). Run alone: --benchmark_filter=Planet.
#include "AllocationCounter.h"

#include "support/scene/DrawCensus.h"
#include "support/scene/GameScene.h"

#include "game/model/ModelLocator.h"
#include "game/view/game/stage/Planets.h"

#include "engine/assets/PixelImage.h"
#include "engine/sdl/SdlRenderBackend.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

using support::GameScene;
using ML = ModelLocator;

/// The costliest level of each planet (most CPU per frame in BM_PlanetSurvey); a new planet is a
/// row here and in bench/BASELINE.md. The endless stage runs its phases by the clock for as long
/// as the ship lasts: it is flown from a second of its late phases.
struct LevelRow {
    const char* name;
    const std::string* planetState;
    int level;
    int firstSecond = 1; ///< the measured window starts this many seconds after the level's start
};
const LevelRow kLevels[] = {
    {"Earth 2", &ML::APP_STATE_EARTH, 2},        {"Mars 6", &ML::APP_STATE_MARS, 6},
    {"Jupiter 2", &ML::APP_STATE_JUPITER, 2},    {"Saturn 2", &ML::APP_STATE_SATURN, 2},
    {"Uranus 2", &ML::APP_STATE_URANUS, 2},      {"Neptune 2", &ML::APP_STATE_NEPTUNE, 2},
    {"endless", &ML::APP_STATE_ENDLESS, 1, 130},
};

constexpr int kWarmup = 60;     // a second after the level's start (the planets' rows)
constexpr int kWindow = 8 * 60; // the crowded part of a level as the pilot flies it
constexpr int kPasses = 3;

/// User and system CPU of the whole process (every thread: the asset manager's decoder, the
/// store's checkpoints, SDL's own).
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Flight {
    std::vector<double> wall, cpu; // seconds, one per measured frame
    std::size_t allocations = 0;
    double pickups = 0, entryMax = 0, entryMaxCpu = 0, processCpu = 0;
    int samples = 0;

    Flight() {
        wall.reserve(kPasses * kWindow);
        cpu.reserve(kPasses * kWindow);
    }
    static double at(std::vector<double> v, double q) {
        if (v.empty())
            return 0.0;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, static_cast<std::size_t>(q * double(v.size() - 1) + 0.5))];
    }
    double allocsPerFrame() const { return wall.empty() ? 0.0 : double(allocations) / double(wall.size()); }
};

/// One pass: enters the level afresh and flies the window; false (with `why`) when it failed.
bool fly(GameScene& scene, const std::string& planetState, int level, Flight& flight, std::string& why,
         int warmup = kWarmup) {
    if (!scene.enterLevel(planetState, level, warmup, why))
        return false;
    flight.entryMax = std::max(flight.entryMax, scene.entryFrameSeconds());
    for (const GameScene::EntryFrame& frame : scene.entryFrames())
        flight.entryMaxCpu = std::max(flight.entryMaxCpu, frame.cpu);
    if (std::getenv("OSTREVANE_BENCH_TRACE")) {
        // The entry's frames over 2 ms, split into logic and drawing: where an entry spike is.
        const auto& frames = scene.entryFrames();
        std::fprintf(stderr, "%s %d entry: %zu frames, longest %.2f ms\n", planetState.c_str(), level,
                     frames.size(), 1e3 * scene.entryFrameSeconds());
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (frames[i].logic + frames[i].drawing > 2e-3)
                std::fprintf(stderr, "  frame %3zu  logic %6.2f ms  drawing %6.2f ms  cpu %6.2f ms\n", i,
                             1e3 * frames[i].logic, 1e3 * frames[i].drawing, 1e3 * frames[i].cpu);
        }
    }
    const bool stacks = std::getenv("OSTREVANE_BENCH_ALLOC_STACKS") != nullptr;
    using Clock = std::chrono::steady_clock;
    const double process0 = processCpuSeconds();
    for (int f = 0; f < kWindow && scene.inPlay(); ++f) {
        const std::size_t before = bench::allocationCount();
        support::traceAllocations(stacks);
        const double c0 = threadCpuSeconds();
        const auto t0 = Clock::now();
        scene.logicFrame();
        scene.renderFrame();
        const auto t1 = Clock::now();
        const double c1 = threadCpuSeconds();
        support::traceAllocations(false);
        flight.wall.push_back(std::chrono::duration<double>(t1 - t0).count());
        flight.cpu.push_back(c1 - c0);
        // A level won in this frame may have built the next one: its time counts, its
        // allocations are the next level's entry, not play.
        if (scene.levelReplaced())
            break;
        flight.allocations += bench::allocationCount() - before;
        if (f % 30 == 0) {
            flight.pickups += scene.census().pickups;
            ++flight.samples;
        }
    }
    flight.processCpu += processCpuSeconds() - process0;
    return true;
}

void BM_PlanetLevel(benchmark::State& state) {
    const LevelRow& row = kLevels[state.range(0)];
    state.SetLabel(row.name);
    const bool trace = std::getenv("OSTREVANE_BENCH_TRACE") != nullptr;
    GameScene::Options options;
    options.drawCensus = trace;
    if (const char* window = std::getenv("OSTREVANE_BENCH_WINDOW")) {
        options.window = engine::parseRendererRequest(window);
        if (!options.window) {
            state.SkipWithError("OSTREVANE_BENCH_WINDOW: auto, software, opengl or opengles2");
            return;
        }
    }
    GameScene scene(options);
    scene.bootToMainMenu();
    // A second on the menu before the tap, as a player gives it: the global pictures still being
    // decoded at the first interactive frame are uploaded on the menu's frames, not the entry's.
    scene.menuFrames(60);
    Flight flight;
    for (auto _ : state) {
        std::string why;
        if (!fly(scene, *row.planetState, row.level, flight, why, row.firstSecond * 60)) {
            state.SkipWithError(why.c_str());
            return;
        }
        if (trace && scene.drawCensus())
            std::fprintf(stderr, "%s, last frame of a pass:\n%s", row.name,
                         scene.drawCensus()->describe().c_str());
        if (const char* dir = std::getenv("OSTREVANE_BENCH_DUMP")) {
            const std::string file = std::string(dir) + "/row" + std::to_string(state.range(0));
            scene.dumpTree(file + ".json");
            engine::PixelImage picture;
            if (scene.backend().readPixels(picture.rgba, picture.width, picture.height))
                picture.savePng(file + ".png");
        }
    }
    state.counters["median_us"] = 1e6 * Flight::at(flight.wall, 0.5);
    state.counters["p99_us"] = 1e6 * Flight::at(flight.wall, 0.99);
    state.counters["max_us"] = 1e6 * Flight::at(flight.wall, 1.0);
    state.counters["cpu_median_us"] = 1e6 * Flight::at(flight.cpu, 0.5);
    state.counters["allocs_per_frame"] = flight.allocsPerFrame();
    state.counters["process_cpu_us"] =
        flight.wall.empty() ? 0.0 : 1e6 * flight.processCpu / double(flight.wall.size());
    state.counters["frames"] = double(flight.wall.size());
    state.counters["pickups"] = flight.samples ? flight.pickups / flight.samples : 0.0;
    state.counters["entry_max_ms"] = 1e3 * flight.entryMax;
    state.counters["entry_max_cpu_ms"] = 1e3 * flight.entryMaxCpu;
    state.counters["peakRSS_MiB"] = support::peakRssMiB();
}
BENCHMARK(BM_PlanetLevel)
    ->DenseRange(0, static_cast<int>(std::size(kLevels)) - 1)
    ->ArgName("row")
    ->Iterations(kPasses)
    ->Unit(benchmark::kMillisecond);

void BM_PlanetSurvey(benchmark::State& state) {
    const bool trace = std::getenv("OSTREVANE_BENCH_TRACE") != nullptr;
    GameScene scene;
    scene.bootToMainMenu();
    int levels = 0;
    for (auto _ : state) {
        for (const std::string& planetState : ML::PLANET_STATES) {
            const PlanetDescriptor* planet = Planets::of(planetState);
            for (int level = 1; planet && level <= static_cast<int>(planet->stages.size()); ++level) {
                Flight flight;
                std::string why;
                const bool ok = fly(scene, planetState, level, flight, why);
                ++levels;
                if (!trace)
                    continue;
                if (!ok) {
                    std::fprintf(stderr, "%s %d: %s\n", planetState.c_str(), level, why.c_str());
                    continue;
                }
                std::fprintf(stderr,
                             "%-18s %d  frames %3zu  cpu median %7.1f us  wall median %7.1f  p99 %7.1f  max "
                             "%7.1f us  allocs/frame %5.2f  pickups %4.1f  entry max %5.1f ms\n",
                             planetState.c_str(), level, flight.wall.size(),
                             1e6 * Flight::at(flight.cpu, 0.5), 1e6 * Flight::at(flight.wall, 0.5),
                             1e6 * Flight::at(flight.wall, 0.99), 1e6 * Flight::at(flight.wall, 1.0),
                             flight.allocsPerFrame(), flight.samples ? flight.pickups / flight.samples : 0.0,
                             1e3 * flight.entryMax);
            }
        }
    }
    state.counters["levels"] = levels;
}
BENCHMARK(BM_PlanetSurvey)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
