/*
 * Boots the whole game inside the test process, drives it frame by frame and measures what the
 * frames cost. bootToMainMenu has to run first, because it creates the window, engine and session
 * that the other frame methods use. enterLevel then goes back to the menu, changes the application
 * state and steps until a new, started stage appears. A level frame is logicFrame followed by
 * renderFrame. The weak pointer _level remembers the stage entered last, and inPlay and
 * levelReplaced compare it with the process-wide Game::STAGE.
 */
#include "support/scene/GameScene.h"

#include "support/AllocationCount.h"
#include "support/scene/DrawCensus.h"

#include "game/model/ModelLocator.h"
#include "game/view/Game.h"
#include "game/view/Main.h"
#include "game/view/MainSession.h"
#include "game/view/game/PoolObject.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/CoinsSpawner.h"
#include "game/view/game/stage/CrystalSpawner.h"
#include "game/view/game/stage/Planets.h"
#include "game/view/game/stage/UpgradesSpawner.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/debug/TreeDump.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlWindow.h"
#include "platform/AppWindow.h"
#include "platform/Random.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;
using ML = ModelLocator;

namespace support {

namespace {

constexpr std::uint64_t kSeed = 11;

/// The scene's frames run as a window's: pictures arrive from the decoding threads over frames,
/// and a stepped frame takes far less than a sixtieth of a second. On a loaded machine (many
/// test programs decoding at once) a frame budget can pass before the pictures do; past it the
/// scene goes on stepping a millisecond apart, for up to this long from the wait's start.
constexpr std::chrono::seconds kLoadPatience{60};

/// Whether a wait that has stepped `frames` frames of its `budget`, started at `since`, goes on.
bool keepWaiting(int frames, int budget, std::chrono::steady_clock::time_point since) {
    // Inside the budget there is no sleep, so an idle machine runs at full speed. With a budget of
    // 900, counts 0 to 899 return here; from 900 on, each call sleeps a millisecond until the
    // patience, counted from `since`, runs out.
    if (frames < budget)
        return true;
    if (std::chrono::steady_clock::now() - since > kLoadPatience)
        return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

/// The first object called `name` under `node`, depth first.
const engine::DisplayObject* findNamed(const engine::DisplayObject& node, const std::string& name) {
    if (node.name() == name)
        return &node;
    if (const auto* c = dynamic_cast<const engine::DisplayObjectContainer*>(&node)) {
        for (int i = 0; i < c->numChildren(); ++i) {
            if (const auto* hit = findNamed(*c->getChildAt(i), name))
                return hit;
        }
    }
    return nullptr;
}

/// Visible and touchable all the way up to the stage.
bool takesTouches(const engine::DisplayObject& node) {
    // One hidden, untouchable or fully transparent ancestor is enough to fail, so the whole parent
    // chain is walked.
    for (const engine::DisplayObject* n = &node; n; n = n->parent()) {
        if (!n->visible() || !n->touchable() || n->alpha() <= 0.f)
            return false;
    }
    return true;
}

// CPU time of the calling thread alone: sleeping, waiting and the work of other threads do not add
// to it.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Null slots and frozen objects can sit in the list, so its size would overcount.
int live(const std::vector<std::shared_ptr<PoolObject>>& list) {
    int n = 0;
    for (const auto& o : list)
        n += o && !o->isFreeze ? 1 : 0;
    return n;
}

} // namespace

double peakRssMiB() {
    rusage usage{};
    // Linux gives ru_maxrss in KiB, so 204800 comes out as 200 MiB. It is a high-water mark and
    // does not fall when memory is released.
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

GameScene::GameScene() : GameScene(Options{}) {}

GameScene::GameScene(Options options) : _options(options) {
    // SDL reads these variables when it initialises, so they are set before bootToMainMenu creates
    // the window. They replace values already in the environment and stay set for the process.
    if (!_options.window) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The process id keeps test programs running side by side out of each other's saves. A folder
    // left under the same id is emptied first, so the game starts without a save.
    _save = fs::temp_directory_path() / ("ostrevane-bench-" + std::to_string(::getpid()));
    fs::remove_all(_save);
    fs::create_directories(_save);
}

GameScene::~GameScene() {
    if (_booted)
        MainSession::stop();
    // What the program loads with is the scene's while it lives, not the rest of the process's.
    engine::AssetManager::setDefaultPictures(_picturesBefore);
    // The engine goes before the census and the window because it draws through the backend they
    // supply.
    _engine.reset();
    _census.reset();
    _window.reset();
    // With an error code, remove_all reports a failed deletion without throwing a filesystem error
    // out of the destructor.
    std::error_code ec;
    fs::remove_all(_save, ec);
}

GameScene::Boot GameScene::bootToMainMenu(int frameLimit) {
    // _booted is set before the menu wait, so a boot that timed out cannot be repeated on the same
    // scene either.
    if (_booted)
        throw std::logic_error("GameScene: booted twice");
    // This start time also serves keepWaiting, so creating the window and session uses up part of
    // the 60 seconds.
    const auto t0 = std::chrono::steady_clock::now();
    engine::AssetManager::setDefaultMissingNames(engine::AssetManager::MissingNames::Placeholder);
    // Frames run as a window's (each one drawn and timed): pictures come over frames, none waits.
    _picturesBefore = engine::AssetManager::defaultPictures();
    engine::AssetManager::setDefaultPictures(engine::AssetManager::Pictures::WaitOverFrames);
    engine::WindowConfig config;
    config.width = 540;
    config.height = 960;
    config.headless = !_options.window;
    config.renderer = _options.window;
    _window = std::make_unique<engine::SdlWindow>(config);
    std::shared_ptr<engine::RenderBackend> render = _window->renderBackend();
    // With the census on, the engine draws through it, while backend() still returns the window's
    // own backend.
    if (_options.drawCensus) {
        _census = std::make_shared<DrawCensus>(render);
        render = _census;
    }
    _engine = std::make_unique<engine::Engine>(render, std::make_shared<engine::NullAudioBackend>(false));
    MainSession::Options options;
    options.installDir = OSTREVANE_INSTALL_DIR;
    options.saveDir = _save;
    options.seed = kSeed;
    _engine->setRoot(MainSession::start(*_engine, options));
    // Set before the frames run, so the destructor stops the session even when the wait below
    // throws.
    _booted = true;
    _engine->start();
    Boot boot;
    while (!menuInteractive()) {
        if (!keepWaiting(boot.frames, frameLimit, t0))
            throw std::runtime_error("GameScene: no interactive main menu after " +
                                     std::to_string(boot.frames) + " frames (state " + Game::state + ")");
        _engine->advanceFrame();
        _engine->render();
        ++boot.frames;
    }
    boot.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return boot;
}

bool GameScene::menuInteractive() const {
    // The state alone is not enough, since a splash or an overlay can still cover the menu. The
    // tree search comes last, once the cheaper checks have passed.
    MainSession* session = MainSession::current();
    if (!session || Game::state != ML::APP_STATE_MAIN_MENU || session->appWindow().splash() ||
        session->main().isOverlayUp())
        return false;
    const auto* play = findNamed(_engine->stage(), "buttonPlay2");
    return play && takesTouches(*play);
}

bool GameScene::enterLevel(int level, int warmupFrames, std::string& why) {
    return enterLevel(ML::APP_STATE_EARTH, level, warmupFrames, why);
}

bool GameScene::enterLevel(const std::string& planetState, int level, int warmupFrames, std::string& why) {
    // The endless mode is a state of its own, not a planet of the registry.
    const PlanetDescriptor* planet =
        planetState == ML::APP_STATE_ENDLESS ? &Planets::endless() : Planets::of(planetState);
    const std::string name = planetState + " level " + std::to_string(level);
    // Levels count from 1 and stages from 0, so level 3 uses stages[2].
    if (!planet || level < 1 || level > static_cast<int>(planet->stages.size())) {
        why = "no " + name;
        return false;
    }
    // Back to the main menu first, so the planet is built afresh.
    for (int i = 0; i < 600 && !menuInteractive(); ++i) {
        // The state is requested only while it differs; the remaining frames let the menu become
        // interactive. These frames are neither drawn nor steered, and none run if the menu is
        // already up.
        if (Game::state != ML::APP_STATE_MAIN_MENU)
            Game::setState(ML::APP_STATE_MAIN_MENU);
        _engine->advanceFrame();
    }
    if (!menuInteractive()) {
        why = "the main menu did not come back (state " + Game::state + ")";
        return false;
    }
    // Seeding after the menu frames keeps their random draws from shifting the level's. Level 3
    // gets seed 14.
    platform::Random::seedShared(kSeed + static_cast<std::uint64_t>(level));
    // The copy has to be taken before the reset below. A tuning field that is not copied back
    // returns to its default at each entry.
    const playfield::Autopilot tuned = _pilot; // a fresh pilot with the same tuning
    _pilot = playfield::Autopilot{};
    _pilot.keepLivesUp = tuned.keepLivesUp;
    _pilot.livesFloor = tuned.livesFloor;
    _pilot.speedPerFrame = tuned.speedPerFrame;
    _pilot.crowd = tuned.crowd;
    // The old stage can still be in Game::STAGE after the state change, so it is remembered in
    // order to be told from the new one.
    const std::weak_ptr<AStage> before = Game::STAGE;
    // Level and flag are set before setState, so they are in place for whatever the state change
    // runs.
    ML::currentLevel = planet->stages[static_cast<std::size_t>(level - 1)].id;
    ML::fromShop = true;
    _planetState = planetState;
    Game::setState(planetState);
    // Cleared so that the expired() test after the loop speaks of this entry alone.
    _level.reset();
    _entryFrameSeconds = 0.0;
    // 1800 frames, or 30 seconds at 60 frames a second. Reserving that many keeps the vector from
    // growing unless the wait outlasts the budget.
    constexpr int kEntryFrames = 60 * 30;
    _entryFrames.clear();
    _entryFrames.reserve(kEntryFrames);
    using Clock = std::chrono::steady_clock;
    const auto since = Clock::now();
    for (int i = 0; keepWaiting(i, kEntryFrames, since); ++i) {
        // The CPU reading encloses both wall-clock spans. The sleep in keepWaiting falls between
        // two measurements and is part of neither.
        const double c0 = threadCpuSeconds();
        const auto t0 = Clock::now();
        logicFrame();
        const auto t1 = Clock::now();
        renderFrame();
        const auto t2 = Clock::now();
        const EntryFrame frame{std::chrono::duration<double>(t1 - t0).count(),
                               std::chrono::duration<double>(t2 - t1).count(), threadCpuSeconds() - c0};
        _entryFrames.push_back(frame);
        // Logic of 4 ms and drawing of 3 ms make a 7 ms frame; the longest such sum is kept.
        _entryFrameSeconds = std::max(_entryFrameSeconds, frame.logic + frame.drawing);
        const auto stage = Game::STAGE;
        if (stage && stage != before.lock() && stage->isStarted()) {
            _level = stage;
            break;
        }
    }
    if (_level.expired()) {
        why = name + " did not start (state " + Game::state + ", level " + AStage::LEVEL_ID + ")";
        return false;
    }
    // logicFrame also counted the entry frames, so the count restarts here. After 120 warm-up
    // frames levelFrame() returns 120.
    _levelFrame = 0;
    for (int i = 0; i < warmupFrames; ++i) {
        logicFrame();
        renderFrame();
        if (!inPlay()) {
            why = name + " left play after " + std::to_string(i) + " frames";
            return false;
        }
    }
    return true;
}

bool GameScene::inPlay() const {
    const auto level = _level.lock();
    // The state check catches a run that has left the planet while its stage is still set.
    return level && level == Game::STAGE && level->isStarted() && !level->isStageComplete &&
           !level->isGameOver && Game::state == _planetState;
}

bool GameScene::levelReplaced() const {
    const auto level = _level.lock();
    // Also true before any level has been entered. A finished or lost level does not count as
    // replaced while its stage is still the current one.
    return !level || level != Game::STAGE;
}

void GameScene::logicFrame() {
    // The pilot steps first so that the engine's frame runs with its input.
    _pilot.step();
    _engine->advanceFrame();
    ++_levelFrame;
}

void GameScene::menuFrames(int frames) {
    for (int f = 0; f < frames; ++f) {
        // Bypasses logicFrame, so neither the pilot nor the level's frame count moves.
        _engine->advanceFrame();
        renderFrame();
    }
}

void GameScene::renderFrame() {
    // The guard below lives to the end of the function, so it covers the present but not this
    // drawing.
    _engine->render();
    // What the window system does with the finished picture (X11's requests) is its own.
    const UncountedHeapCalls windowSystem;
    _window->present();
}

void GameScene::dumpTree(const fs::path& file) {
    std::ofstream out(file);
    out << engine::TreeDump::dump(_engine->stage(), _engine->frameCount()).dump(1) << "\n";
}

engine::SdlRenderBackend& GameScene::backend() {
    return *_window->renderBackend();
}

GameScene::Census GameScene::census() const {
    Census c;
    const auto stage = Game::STAGE;
    if (!stage)
        return c;
    const float W = static_cast<float>(ML::landscapeWidth), H = static_cast<float>(ML::landscapeHeight);
    for (int s = 1; s <= 3; ++s) {
        for (const auto& e : stage->squadronList(s)) {
            if (!e || e->isFreeze || !e->parent())
                continue;
            ++c.enemies;
            const auto b = e->getBounds(nullptr);
            // Any overlap counts. An enemy at x = -40 with width 50 reaches 10 and is on screen;
            // with width 40 it only touches the edge and is not.
            if (b.x + b.width > 0.f && b.x < W && b.y + b.height > 0.f && b.y < H)
                ++c.onScreen;
        }
    }
    // A stage may lack any of these spawners, and a missing one adds nothing.
    if (stage->bulletSpawner)
        c.bullets = live(stage->bulletSpawner->collection);
    if (stage->crystalSpawner)
        c.pickups += live(stage->crystalSpawner->collection);
    if (stage->coinsSpawner)
        c.pickups += live(stage->coinsSpawner->collection);
    if (stage->upgradesSpawner)
        c.pickups += live(stage->upgradesSpawner->collection);
    return c;
}

} // namespace support
