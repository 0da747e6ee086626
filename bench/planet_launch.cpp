// The frames of launching every planet from the space map, as a player does: the real game
// in-process (headless, or in a window with OSTREVANE_BENCH_WINDOW=auto|software as
// planet_frames.cpp), a save past its first launch with every planet revealed and the finger
// control, booted to the main menu. For each planet the map is opened on it (play), the planet
// is tapped, and every frame from the tap until two seconds after its first level started is
// timed whole (logic, drawing, present); then back to the main menu. The endless mode is
// launched from its menu button the same way.
//
//   BM_PlanetLaunch   counters: max_ms (the longest frame, wall), max_cpu_ms (the most CPU of the
//                     game's thread in one frame), over_16ms (frames over 16.7 ms), frames;
//                     OSTREVANE_BENCH_TRACE=1 prints each launch's longest frame and what it was
//
// Run alone: --benchmark_filter=PlanetLaunch. Under a loaded machine: the load is what the
// machine carries meanwhile (say it beside the figures).
#include "support/scene/GameScene.h"

#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/game/stage/AStage.h"

#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using support::GameScene;
using ML = ModelLocator;
using SOM = SharedObjectModel;

constexpr float kPlayX = 270.f, kPlayY = 204.f;       // the main menu's play button
constexpr float kEndlessX = 389.f, kEndlessY = 479.f; // the main menu's endless button
constexpr float kPlanetX = 270.f, kPlanetY = 480.f;   // the planet shown on the space map
constexpr int kAfterStart = 120;                      // frames timed after the level started
constexpr int kLimit = 60 * 30;                       // frames a step may take before it failed

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Launches {
    double maxWall = 0, maxCpu = 0;
    int over = 0, frames = 0;
};

class Launcher {
public:
    explicit Launcher(GameScene& scene) : _scene(scene) {}

    /// Frames until `done` holds (false after kLimit frames).
    template <class Done> bool until(Done done) {
        for (int i = 0; i < kLimit; ++i) {
            if (done())
                return true;
            _scene.logicFrame();
            _scene.renderFrame();
        }
        return done();
    }

    void tap(float x, float y) {
        _scene.engine().queueTouch(0, engine::TouchPhase::Began, x, y);
        frame();
        _scene.engine().queueTouch(0, engine::TouchPhase::Ended, x, y);
    }

    /// One frame, timed whole.
    void frame() {
        using Clock = std::chrono::steady_clock;
        const double c0 = threadCpuSeconds();
        const auto t0 = Clock::now();
        _scene.logicFrame();
        const auto t1 = Clock::now();
        _scene.renderFrame();
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        const double logic = std::chrono::duration<double>(t1 - t0).count();
        const double cpu = threadCpuSeconds() - c0;
        _launch.maxWall = std::max(_launch.maxWall, wall);
        _launch.maxCpu = std::max(_launch.maxCpu, cpu);
        _launch.over += wall > 1.0 / 60.0 ? 1 : 0;
        ++_launch.frames;
        if (wall >= _longest) {
            _longest = wall;
            char cpuText[64];
            std::snprintf(cpuText, sizeof cpuText, ", %.2f ms of CPU, logic %.2f ms", 1e3 * cpu, 1e3 * logic);
            _longestWhere = Game::state + " frame " + std::to_string(_launch.frames) + cpuText;
        }
    }

    /// Launches the planet of `state` (or the endless mode) and times it; false with `why`.
    bool launch(const std::string& state, std::string& why) {
        _longest = 0;
        if (!until([&] { return _scene.menuInteractive(); })) {
            why = "no main menu (state " + Game::state + ")";
            return false;
        }
        const bool endless = state == ML::APP_STATE_ENDLESS;
        if (!endless) {
            SOM::setCurrentPlanet(state);
            tap(kPlayX, kPlayY);
            // The map flies in; the planet takes a tap once it stands still.
            if (!until([] { return Game::state == ML::APP_STATE_SPACEMAP; })) {
                why = "no space map";
                return false;
            }
            for (int i = 0; i < 120; ++i) {
                _scene.logicFrame();
                _scene.renderFrame();
            }
        }
        const auto before = Game::STAGE;
        if (endless)
            tap(kEndlessX, kEndlessY);
        else
            tap(kPlanetX, kPlanetY);
        int afterStart = -1;
        for (int i = 0; i < kLimit && afterStart < kAfterStart; ++i) {
            frame();
            const auto stage = Game::STAGE;
            if (afterStart < 0 && stage && stage != before && stage->isStarted())
                afterStart = 0;
            else if (afterStart >= 0)
                ++afterStart;
        }
        if (afterStart < kAfterStart) {
            why = state + " did not start (state " + Game::state + ")";
            return false;
        }
        if (std::getenv("OSTREVANE_BENCH_TRACE"))
            std::fprintf(stderr, "%s: longest frame %.2f ms (%s)\n", state.c_str(), 1e3 * _longest,
                         _longestWhere.c_str());
        Game::setState(ML::APP_STATE_MAIN_MENU);
        return true;
    }

    const Launches& launches() const { return _launch; }

private:
    GameScene& _scene;
    Launches _launch;
    double _longest = 0;
    std::string _longestWhere;
};

void BM_PlanetLaunch(benchmark::State& state) {
    GameScene::Options options;
    if (const char* window = std::getenv("OSTREVANE_BENCH_WINDOW")) {
        options.window = engine::parseRendererRequest(window);
        if (!options.window) {
            state.SkipWithError("OSTREVANE_BENCH_WINDOW: auto, software, opengl or opengles2");
            return;
        }
    }
    GameScene scene(options);
    scene.bootToMainMenu();
    // Past the first launch: the story seen, the finger control picked and its hint shown,
    // every planet revealed.
    SOM::setIntroPlayed(true);
    SOM::setOptionControl(ML::CONTROL_FINGER);
    SOM::setControlHint_follow_showed();
    SOM::set_Mars_reveal();
    SOM::set_Jupiter_reveal();
    SOM::set_Saturn_reveal();
    SOM::set_Uranus_reveal();
    SOM::set_Neptune_reveal();
    scene.menuFrames(60);
    Launcher launcher(scene);
    for (auto _ : state) {
        for (const std::string& planet : ML::PLANET_STATES) {
            std::string why;
            if (!launcher.launch(planet, why)) {
                state.SkipWithError(why.c_str());
                return;
            }
        }
        std::string why;
        if (!launcher.launch(ML::APP_STATE_ENDLESS, why)) {
            state.SkipWithError(why.c_str());
            return;
        }
    }
    const Launches& l = launcher.launches();
    state.counters["max_ms"] = 1e3 * l.maxWall;
    state.counters["max_cpu_ms"] = 1e3 * l.maxCpu;
    state.counters["over_16ms"] = l.over;
    state.counters["frames"] = l.frames;
}
BENCHMARK(BM_PlanetLaunch)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
