// Frame times of every planet's costliest level in full play, with pickups: the real game
// in-process, headless, at 540x960, SDL's software renderer drawing into its offscreen target,
// the flow tests' pilot flying (steering under the nearest enemy, firing, bombing crowds) and
// collecting the crystals, coins and upgrades that fall into its path, while a finger taps the
// field every seven frames through the engine's touch queue, as a player fires.
//
//   BM_PlanetLevel/<row>  row <row>: the costliest level of planet <row> (in the order of
//                         `ModelLocator::PLANET_STATES`; the last row is the endless stage), as
//                         this run's own survey finds it (the first row surveys every level of
//                         every planet once: the most CPU of the whole process a frame).
//                         The level is entered afresh three times, each time flown from a second
//                         after its start (the endless stage: from its 130th second) through the
//                         next eight seconds; every frame (logic and drawing) is timed. Then the
//                         empty SDL loop (clear and present, nothing drawn) runs in a window of
//                         its own, the same way, for the floor of a frame in this run.
//                         OSTREVANE_BENCH_TRACE=1 prints the entry's frames over 2 ms (logic and
//                         drawing apart), the draw census of each pass's last frame and the
//                         survey's lines; OSTREVANE_BENCH_DUMP=<dir> writes its state dump and
//                         picture; OSTREVANE_BENCH_DUMPS=<dir> those of every second flown, in
//                         every pass of every level flown (the survey's too), to compare builds
//                         (their figures carry the pictures' cost)
//                         OSTREVANE_BENCH_LEVEL="Neptune 5": that level alone, as row 0
//   BM_PlanetSurvey       the survey alone, one line per level with OSTREVANE_BENCH_TRACE=1
//   BM_EmptySdlLoop       the empty SDL loop alone
//
// Counters: median_us, p99_us, max_us (wall time of a frame), cpu_median_us (the thread's CPU),
// allocs_per_frame (operator new on the game's thread in the measured frames),
// heap_calls_per_frame (every call of the C heap on the game's thread, SDL's and SQLite's
// included; what the window system does inside a present is left out), pickups (falling on
// average), entry_max_ms (the longest frame of entering the level), entry_max_cpu_ms (the most
// CPU of the game's thread in one of those frames: without a loaded machine's waits),
// peakRSS_MiB, process_cpu_us (the whole process's CPU per measured frame, every thread),
// empty_loop_us (the same for the empty SDL loop), vs_empty (their ratio).
// OSTREVANE_BENCH_WINDOW=auto|software (with DISPLAY set, SDL_VIDEODRIVER unset) flies in a real
// window, each frame presented, the renderer picked as the program's `--renderer` does.
// OSTREVANE_BENCH_ALLOC_STACKS=1 writes the call stack of each measured heap call to stderr
// (`addr2line -f -C -e ostrevane_bench`). Run alone: --benchmark_filter=Planet.
#include "AllocationCounter.h"

#include "support/scene/DrawCensus.h"
#include "support/scene/FieldTaps.h"
#include "support/scene/GameScene.h"

#include "game/model/ModelLocator.h"
#include "game/view/game/stage/Planets.h"

#include "engine/assets/PixelImage.h"
#include "engine/sdl/SdlMemory.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using support::GameScene;
using ML = ModelLocator;

constexpr int kWarmup = 60;     // a second after the level's start (the planets' levels)
constexpr int kWindow = 8 * 60; // the crowded part of a level as the pilot flies it
constexpr int kPasses = 3;
constexpr int kEndlessSecond = 130; // the endless stage is flown from a second of its late phases
constexpr int kEmptyFrames = 480;
constexpr int kDumpEvery = 60; // OSTREVANE_BENCH_DUMPS: a state dump and picture every second flown

/// User and system CPU of the whole process (every thread: the asset manager's decoder, the
/// store's checkpoints, SDL's own).
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

/// Resident memory of the process now, in MiB.
double residentMiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

/// The scene's options from the environment: a window when OSTREVANE_BENCH_WINDOW asks for one;
/// nullopt (the benchmark skipped, saying why) for a value it does not know.
std::optional<GameScene::Options> sceneOptions(benchmark::State& state) {
    GameScene::Options options;
    options.drawCensus = std::getenv("OSTREVANE_BENCH_TRACE") != nullptr;
    if (const char* window = std::getenv("OSTREVANE_BENCH_WINDOW")) {
        options.window = engine::parseRendererRequest(window);
        if (!options.window) {
            state.SkipWithError("OSTREVANE_BENCH_WINDOW: auto, software, opengl or opengles2");
            return std::nullopt;
        }
    }
    return options;
}

/// Writes the scene's state dump and picture as `file`.json and `file`.png.
void dumpScene(GameScene& scene, const std::string& file) {
    scene.dumpTree(file + ".json");
    engine::PixelImage picture;
    if (scene.backend().readPixels(picture.rgba, picture.width, picture.height))
        picture.savePng(file + ".png");
}

struct Flight {
    std::vector<double> wall, cpu; // seconds, one per measured frame
    std::size_t allocations = 0, heapCalls = 0;
    double pickups = 0, entryMax = 0, entryMaxCpu = 0, processCpu = 0;
    int samples = 0, taps = 0, passes = 0;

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
    double perFrame(double total) const { return wall.empty() ? 0.0 : total / double(wall.size()); }
};

/// One pass: enters the level afresh and flies the window; false (with `why`) when it failed.
bool fly(GameScene& scene, const std::string& planetState, int level, Flight& flight, std::string& why,
         int warmup = kWarmup, int frames = kWindow) {
    if (!scene.enterLevel(planetState, level, warmup, why))
        return false;
    flight.entryMax = std::max(flight.entryMax, scene.entryFrameSeconds());
    for (const GameScene::EntryFrame& frame : scene.entryFrames())
        flight.entryMaxCpu = std::max(flight.entryMaxCpu, frame.cpu);
    if (std::getenv("OSTREVANE_BENCH_TRACE")) {
        // The entry's frames over 2 ms, split into logic and drawing: where an entry spike is.
        const auto& entry = scene.entryFrames();
        std::fprintf(stderr, "%s %d entry: %zu frames, longest %.2f ms\n", planetState.c_str(), level,
                     entry.size(), 1e3 * scene.entryFrameSeconds());
        for (std::size_t i = 0; i < entry.size(); ++i) {
            if (entry[i].logic + entry[i].drawing > 2e-3)
                std::fprintf(stderr, "  frame %3zu  logic %6.2f ms  drawing %6.2f ms  cpu %6.2f ms\n", i,
                             1e3 * entry[i].logic, 1e3 * entry[i].drawing, 1e3 * entry[i].cpu);
        }
    }
    const bool stacks = std::getenv("OSTREVANE_BENCH_ALLOC_STACKS") != nullptr;
    const char* dumps = std::getenv("OSTREVANE_BENCH_DUMPS");
    support::FieldTaps taps;
    using Clock = std::chrono::steady_clock;
    const double process0 = processCpuSeconds();
    for (int f = 0; f < frames && scene.inPlay(); ++f) {
        const std::size_t before = bench::allocationCount(), heapBefore = support::heapCallCount();
        support::traceAllocations(stacks);
        const double c0 = threadCpuSeconds();
        const auto t0 = Clock::now();
        taps.step(scene.engine());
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
        flight.heapCalls += support::heapCallCount() - heapBefore;
        if (f % 30 == 0) {
            flight.pickups += scene.census().pickups;
            ++flight.samples;
        }
        if (dumps && f % kDumpEvery == 0) {
            dumpScene(scene, std::string(dumps) + "/" + planetState + "-" + std::to_string(level) + "-pass" +
                                 std::to_string(flight.passes + 1) + "-" + std::to_string(f));
        }
    }
    ++flight.passes;
    flight.processCpu += processCpuSeconds() - process0;
    flight.taps += taps.taps();
    return true;
}

/// A level of the survey, and what one pass of it cost.
struct Level {
    std::string name; ///< "Neptune 5"
    const std::string* planetState = nullptr;
    int level = 1;
    int firstSecond = 1;
    double processCpuUs = 0.0; ///< whole-process CPU a frame in the survey's pass
};

std::string planetName(const std::string& planetState) {
    if (planetState == ML::APP_STATE_ENDLESS)
        return "endless";
    const PlanetDescriptor* planet = Planets::of(planetState);
    std::string name = planet ? planet->artName : planetState;
    if (!name.empty())
        name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

/// Flies every level of every planet once (one pass, as a row's), then the endless stage.
/// False with `why` when a level could not be flown.
bool survey(const GameScene::Options& options, std::vector<Level>& levels, std::string& why) {
    const bool trace = std::getenv("OSTREVANE_BENCH_TRACE") != nullptr;
    GameScene::Options quiet = options;
    quiet.drawCensus = false;
    GameScene scene(quiet);
    scene.bootToMainMenu();
    scene.menuFrames(60);
    std::vector<Level> all;
    for (const std::string& planetState : ML::PLANET_STATES) {
        const PlanetDescriptor* planet = Planets::of(planetState);
        for (int level = 1; planet && level <= static_cast<int>(planet->stages.size()); ++level)
            all.push_back({planetName(planetState) + " " + std::to_string(level), &planetState, level});
    }
    all.push_back({"endless", &ML::APP_STATE_ENDLESS, 1, kEndlessSecond});
    for (Level& level : all) {
        Flight flight;
        if (!fly(scene, *level.planetState, level.level, flight, why, level.firstSecond * 60))
            return false;
        level.processCpuUs = 1e6 * flight.perFrame(flight.processCpu);
        if (trace)
            std::fprintf(
                stderr,
                "%-10s frames %3zu  process cpu %7.1f us  cpu median %7.1f us  wall median %7.1f  "
                "p99 %7.1f  max %7.1f us  allocs/frame %5.2f  heap calls/frame %5.2f  pickups %4.1f  "
                "entry max %5.1f ms  resident %5.1f MiB (SDL's %5.1f)\n",
                level.name.c_str(), flight.wall.size(), level.processCpuUs, 1e6 * Flight::at(flight.cpu, 0.5),
                1e6 * Flight::at(flight.wall, 0.5), 1e6 * Flight::at(flight.wall, 0.99),
                1e6 * Flight::at(flight.wall, 1.0), flight.perFrame(double(flight.allocations)),
                flight.perFrame(double(flight.heapCalls)),
                flight.samples ? flight.pickups / flight.samples : 0.0, 1e3 * flight.entryMax, residentMiB(),
                double(engine::SdlMemory::bytesInUse()) / (1024.0 * 1024.0));
    }
    levels = std::move(all);
    return true;
}

/// The level called `name` ("Neptune 5", "endless"); false when there is none.
bool namedLevel(const std::string& name, Level& out) {
    if (name == "endless") {
        out = {name, &ML::APP_STATE_ENDLESS, 1, kEndlessSecond};
        return true;
    }
    for (const std::string& planetState : ML::PLANET_STATES) {
        const PlanetDescriptor* planet = Planets::of(planetState);
        for (int level = 1; planet && level <= static_cast<int>(planet->stages.size()); ++level) {
            if (planetName(planetState) + " " + std::to_string(level) == name) {
                out = {name, &planetState, level};
                return true;
            }
        }
    }
    return false;
}

/// Every planet's costliest level by this run's survey (made on first use), in the order of
/// `PLANET_STATES`, then the endless stage. OSTREVANE_BENCH_LEVEL="Neptune 5" makes that level
/// the one row instead, with no survey (to profile one level).
const std::vector<Level>* costliestLevels(const GameScene::Options& options, std::string& why) {
    static std::optional<std::vector<Level>> rows;
    if (rows)
        return &*rows;
    if (const char* name = std::getenv("OSTREVANE_BENCH_LEVEL")) {
        Level level;
        if (!namedLevel(name, level)) {
            why = std::string("OSTREVANE_BENCH_LEVEL: no level '") + name + "' (\"Neptune 5\", \"endless\")";
            return nullptr;
        }
        rows = std::vector<Level>{level};
        return &*rows;
    }
    std::vector<Level> levels;
    if (!survey(options, levels, why))
        return nullptr;
    std::vector<Level> picked;
    for (const Level& level : levels) {
        auto same = std::find_if(picked.begin(), picked.end(),
                                 [&](const Level& p) { return p.planetState == level.planetState; });
        if (same == picked.end())
            picked.push_back(level);
        else if (level.processCpuUs > same->processCpuUs)
            *same = level;
    }
    rows = std::move(picked);
    return &*rows;
}

/// Whole-process CPU a frame of the empty SDL loop: SDL's own clear and present, nothing drawn,
/// in a window (or target) of the scene's kind and with its renderer. The floor of a frame.
double emptyLoopCpuUs(const GameScene::Options& options) {
    engine::WindowConfig config;
    config.width = 540;
    config.height = 960;
    config.headless = !options.window;
    config.renderer = options.window;
    engine::SdlWindow window(config);
    SDL_Renderer* renderer = window.renderBackend()->renderer();
    SDL_SetRenderTarget(renderer, window.renderBackend()->target()); // headless: the offscreen frame
    auto frame = [&] {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        if (options.window)
            SDL_RenderPresent(renderer);
        else
            SDL_RenderFlush(renderer); // headless frames are drawn, not shown
    };
    for (int f = 0; f < 60; ++f)
        frame();
    const double c0 = processCpuSeconds();
    for (int f = 0; f < kEmptyFrames; ++f)
        frame();
    return 1e6 * (processCpuSeconds() - c0) / kEmptyFrames;
}

void BM_PlanetLevel(benchmark::State& state) {
    const auto chosen = sceneOptions(state);
    if (!chosen)
        return;
    const GameScene::Options& options = *chosen;
    std::string why;
    const std::vector<Level>* rows = costliestLevels(options, why);
    if (!rows) {
        state.SkipWithError(why.c_str());
        return;
    }
    if (state.range(0) >= static_cast<long>(rows->size())) {
        state.SkipWithError("no such row");
        return;
    }
    const Level& row = (*rows)[state.range(0)];
    state.SetLabel(row.name);
    Flight flight;
    {
        GameScene scene(options);
        scene.bootToMainMenu();
        // A second on the menu before the tap, as a player gives it: the global pictures still
        // being decoded at the first interactive frame are uploaded on the menu's frames.
        scene.menuFrames(60);
        for (auto _ : state) {
            if (!fly(scene, *row.planetState, row.level, flight, why, row.firstSecond * 60)) {
                state.SkipWithError(why.c_str());
                return;
            }
            if (options.drawCensus && scene.drawCensus())
                std::fprintf(stderr, "%s, last frame of a pass:\n%s", row.name.c_str(),
                             scene.drawCensus()->describe().c_str());
            if (const char* dir = std::getenv("OSTREVANE_BENCH_DUMP"))
                dumpScene(scene, std::string(dir) + "/row" + std::to_string(state.range(0)));
        }
    }
    const double processCpuUs = 1e6 * flight.perFrame(flight.processCpu);
    const double emptyUs = emptyLoopCpuUs(options);
    state.counters["median_us"] = 1e6 * Flight::at(flight.wall, 0.5);
    state.counters["p99_us"] = 1e6 * Flight::at(flight.wall, 0.99);
    state.counters["max_us"] = 1e6 * Flight::at(flight.wall, 1.0);
    state.counters["cpu_median_us"] = 1e6 * Flight::at(flight.cpu, 0.5);
    state.counters["allocs_per_frame"] = flight.perFrame(double(flight.allocations));
    state.counters["heap_calls_per_frame"] = flight.perFrame(double(flight.heapCalls));
    state.counters["process_cpu_us"] = processCpuUs;
    state.counters["empty_loop_us"] = emptyUs;
    state.counters["vs_empty"] = emptyUs > 0.0 ? processCpuUs / emptyUs : 0.0;
    state.counters["frames"] = double(flight.wall.size());
    state.counters["taps"] = double(flight.taps);
    state.counters["pickups"] = flight.samples ? flight.pickups / flight.samples : 0.0;
    state.counters["entry_max_ms"] = 1e3 * flight.entryMax;
    state.counters["entry_max_cpu_ms"] = 1e3 * flight.entryMaxCpu;
    state.counters["peakRSS_MiB"] = support::peakRssMiB();
}
BENCHMARK(BM_PlanetLevel)
    ->DenseRange(0, static_cast<int>(ML::PLANET_STATES.size()))
    ->ArgName("row")
    ->Iterations(kPasses)
    ->Unit(benchmark::kMillisecond);

void BM_PlanetSurvey(benchmark::State& state) {
    const auto options = sceneOptions(state);
    if (!options)
        return;
    std::string why;
    std::vector<Level> levels;
    for (auto _ : state) {
        if (!survey(*options, levels, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
    }
    state.counters["levels"] = double(levels.size());
}
BENCHMARK(BM_PlanetSurvey)->Iterations(1)->Unit(benchmark::kSecond);

void BM_EmptySdlLoop(benchmark::State& state) {
    const auto options = sceneOptions(state);
    if (!options)
        return;
    double us = 0.0;
    for (auto _ : state)
        us = emptyLoopCpuUs(*options);
    state.counters["process_cpu_us"] = us;
}
BENCHMARK(BM_EmptySdlLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
