// Frame cost of the Earth levels in full play: the real game in-process, headless, at 540x960,
// drawing with SDL's software renderer into its offscreen target, the flow tests' pilot flying
// (steering, firing at the fire interval, bombing crowds). Budgets in the busiest level: the
// logic of a frame <= 0.2 ms, the whole frame <= 4 ms of CPU, no allocation per frame in play.
//
//   BM_EarthLogic/L/W/K   one logic frame: the pilot's input and the engine's frame (root
//                         scheduler with the stage schedulers and the stage's collision pass,
//                         the tweening clock); the frame is drawn too, outside the timing
//   BM_EarthFrame/L/W/K   the whole frame: logic and drawing
//   BM_EarthTimeline/L    one flight through level L from its start, second by second:
//                         OSTREVANE_BENCH_TRACE=1 prints each second (census, logic, frame,
//                         allocations, the slowest logic frame in wall and CPU time) and every
//                         fifth the draw census by renderer path; OSTREVANE_BENCH_DUMP=DIR
//                         writes the state dump every fifth second; OSTREVANE_BENCH_PILOT_SPEED
//                         sets the pilot's pixels a frame (a slower pilot kills slower)
// L: the level; W: frames flown after its start before measuring (the formation in); K: frames
// measured before the level is entered afresh (also when it ends sooner).
// Counters: allocs_per_frame (operator new in timed frames), the census of what is in play,
// draw calls and texture switches of the last frame, the process's peak RSS.
// Run alone: --benchmark_filter=Earth (the game's shell is process-wide).
#include "AllocationCounter.h"
#include "support/scene/DrawCensus.h"
#include "support/scene/GameScene.h"

#include "engine/core/Engine.h"
#include "engine/sdl/SdlRenderBackend.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using support::GameScene;

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Tally {
    double enemies = 0, onScreen = 0, bullets = 0, pickups = 0;
    int samples = 0;
    std::size_t allocations = 0;
    std::int64_t frames = 0;

    void sample(const GameScene::Census& c) {
        enemies += c.enemies;
        onScreen += c.onScreen;
        bullets += c.bullets;
        pickups += c.pickups;
        ++samples;
    }
    void report(benchmark::State& state, GameScene& scene) const {
        const double n = samples > 0 ? samples : 1;
        state.counters["enemies"] = enemies / n;
        state.counters["onScreen"] = onScreen / n;
        state.counters["bullets"] = bullets / n;
        state.counters["pickups"] = pickups / n;
        state.counters["allocs_per_frame"] = frames > 0 ? double(allocations) / double(frames) : 0.0;
        state.counters["drawCalls"] = scene.backend().stats().drawCalls;
        state.counters["textureSwitches"] = scene.backend().stats().textureSwitches;
        state.counters["peakRSS_MiB"] = support::peakRssMiB();
    }
};

/// Enters the level and flies the warm-up; false (with the benchmark skipped) when it fails.
bool enter(benchmark::State& state, GameScene& scene, int level, int warmup) {
    std::string why;
    if (scene.enterLevel(level, warmup, why))
        return true;
    state.SkipWithError(why.c_str());
    return false;
}

template <bool kDrawTimed> void flyLevel(benchmark::State& state) {
    const int level = int(state.range(0)), warmup = int(state.range(1)), window = int(state.range(2));
    GameScene scene;
    scene.bootToMainMenu();
    if (!enter(state, scene, level, warmup))
        return;
    Tally tally;
    for (auto _ : state) {
        if (!scene.inPlay() || scene.levelFrame() >= warmup + window) {
            state.PauseTiming();
            const bool ok = enter(state, scene, level, warmup);
            state.ResumeTiming();
            if (!ok)
                break;
        }
        const std::size_t before = bench::allocationCount();
        scene.logicFrame();
        if (kDrawTimed) {
            scene.renderFrame();
            tally.allocations += bench::allocationCount() - before;
        } else {
            tally.allocations += bench::allocationCount() - before;
            state.PauseTiming();
            scene.renderFrame();
            state.ResumeTiming();
        }
        ++tally.frames;
        if (tally.frames % 30 == 1) {
            state.PauseTiming();
            tally.sample(scene.census());
            state.ResumeTiming();
        }
    }
    tally.report(state, scene);
}

void BM_EarthLogic(benchmark::State& state) {
    flyLevel<false>(state);
}
void BM_EarthFrame(benchmark::State& state) {
    flyLevel<true>(state);
}

/// Level, warm-up and window: from a second after the level's start (its formation in, the
/// pilot firing, the first pickups falling) through the next eight seconds, the crowded part of
/// every level as the test pilot flies it (it clears most formations within ten seconds).
void playWindows(benchmark::internal::Benchmark* b) {
    for (int level = 1; level <= 6; ++level)
        b->Args({level, 60, 8 * 60});
}
BENCHMARK(BM_EarthLogic)
    ->Apply(playWindows)
    ->ArgNames({"level", "warmup", "window"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EarthFrame)
    ->Apply(playWindows)
    ->ArgNames({"level", "warmup", "window"})
    ->Unit(benchmark::kMicrosecond);

/// One flight through a level from its start until it ends (at most 100 s), measuring each
/// second's logic and drawing; reports the seconds flown and the busiest second's figures.
void BM_EarthTimeline(benchmark::State& state) {
    const int level = int(state.range(0));
    const bool trace = std::getenv("OSTREVANE_BENCH_TRACE") != nullptr;
    GameScene::Options options;
    options.drawCensus = trace;
    GameScene scene(options);
    scene.bootToMainMenu();
    if (const char* v = std::getenv("OSTREVANE_BENCH_PILOT_SPEED"))
        scene.pilot().speedPerFrame = std::strtof(v, nullptr);
    const char* dumpDir = std::getenv("OSTREVANE_BENCH_DUMP");
    using Clock = std::chrono::steady_clock;
    double worstLogicUs = 0, worstFrameUs = 0, seconds = 0, maxOnScreen = 0, maxBullets = 0;
    for (auto _ : state) {
        if (!enter(state, scene, level, 0))
            return;
        double logicSec = 0, drawSec = 0, slowestLogic = 0, slowestLogicCpu = 0;
        std::size_t allocs = 0;
        int frames = 0;
        for (int f = 0; f < 100 * 60 && scene.inPlay(); ++f) {
            const std::size_t before = bench::allocationCount();
            const double c0 = threadCpuSeconds();
            const auto t0 = Clock::now();
            scene.logicFrame();
            const auto t1 = Clock::now();
            slowestLogicCpu = std::max(slowestLogicCpu, threadCpuSeconds() - c0);
            scene.renderFrame();
            const auto t2 = Clock::now();
            allocs += bench::allocationCount() - before;
            logicSec += std::chrono::duration<double>(t1 - t0).count();
            slowestLogic = std::max(slowestLogic, std::chrono::duration<double>(t1 - t0).count());
            drawSec += std::chrono::duration<double>(t2 - t1).count();
            if (++frames < 60)
                continue;
            const GameScene::Census c = scene.census();
            const double logicUs = 1e6 * logicSec / frames, frameUs = 1e6 * (logicSec + drawSec) / frames;
            if (trace) {
                std::fprintf(
                    stderr,
                    "level %d  s %3d  enemies %2d  on screen %2d  bullets %2d  pickups %2d  logic %6.1f us"
                    "  frame %7.1f us  allocs/frame %5.1f  slowest logic %6.1f us (cpu %6.1f us)\n",
                    level, int(seconds) + 1, c.enemies, c.onScreen, c.bullets, c.pickups, logicUs, frameUs,
                    double(allocs) / frames, 1e6 * slowestLogic, 1e6 * slowestLogicCpu);
                if (int(seconds) % 5 == 4 && scene.drawCensus())
                    std::fputs(scene.drawCensus()->describe().c_str(), stderr);
            }
            if (dumpDir && int(seconds) % 5 == 4)
                scene.dumpTree(std::string(dumpDir) + "/level" + std::to_string(level) + "-s" +
                               std::to_string(int(seconds) + 1) + ".json");
            worstLogicUs = std::max(worstLogicUs, logicUs);
            worstFrameUs = std::max(worstFrameUs, frameUs);
            maxOnScreen = std::max(maxOnScreen, double(c.onScreen));
            maxBullets = std::max(maxBullets, double(c.bullets));
            seconds += 1;
            logicSec = drawSec = slowestLogic = slowestLogicCpu = 0;
            allocs = 0;
            frames = 0;
        }
    }
    state.counters["seconds"] = seconds;
    state.counters["worstSecond_logic_us"] = worstLogicUs;
    state.counters["worstSecond_frame_us"] = worstFrameUs;
    state.counters["maxOnScreen"] = maxOnScreen;
    state.counters["maxBullets"] = maxBullets;
}
BENCHMARK(BM_EarthTimeline)->DenseRange(1, 6)->ArgName("level")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
