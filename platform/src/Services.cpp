/*
 * Builds the platform services in order, publishes them as one current instance and ties them to
 * the engine. Construction loads the settings, seeds the random generators, picks the save folder,
 * then makes the runtime, games service, ads and the overlay that refers to all three. bridge()
 * forwards engine events to the runtime and puts the overlay on the stage; tick() then drives
 * everything once a frame. Without bridge() the services still tick, but nothing is drawn on a
 * stage.
 */
#include "platform/Services.h"

#include "engine/core/Log.h"
#include "platform/Random.h"
#include "platform/SaveFolder.h"
#include "platform/ServiceOverlay.h"

#include <engine/core/Engine.h>
#include <engine/display/Stage.h>

#include <SDL_touch.h>

#include <any>
#include <stdexcept>

namespace platform {

namespace {
Services* g_current = nullptr;
}

Services::Services(const ServiceOptions& options)
    : _settings(Settings::load(options.installDir / Settings::kFileName, options.requiredSettings)) {
    Settings::setCurrent(_settings);
    // A given seed repeats the shared random sequences; otherwise a fresh one is drawn, and the
    // log line below records which was used.
    _seed = options.seed.value_or(Random::entropySeed());
    Random::seedShared(_seed);
    _saveFolder = SaveFolder::resolve(options.saveDir);
    engine::Log::write("platform", "saves in " + _saveFolder.string() + " (from " +
                                       SaveFolder::describeSource(options.saveDir) + "), random seed " +
                                       std::to_string(_seed));
    // Without a window the hooks stay empty, so quitting or opening a link only changes the
    // runtime's own records.
    _runtime =
        std::make_unique<Runtime>(options.window ? Runtime::sdlHooks(options.window) : Runtime::Hooks{});
    // Headless runs play the mouse's part whatever the machine has: the same screens on every run.
    _runtime->setTouchScreen(options.window && SDL_GetNumTouchDevices() > 0);
    _games = std::make_unique<GamesService>(_settings, _saveFolder, options.gamesService);
    _ads = std::make_unique<AdNetwork>(_settings, options.ads);
    _overlay = std::make_shared<ServiceOverlay>(*_runtime, *_games, *_ads);
    // Set last, so a constructor that throws earlier never leaves current() pointing at a
    // half-built object.
    g_current = this;
}

Services::~Services() {
    if (_overlay)
        _overlay->removeFromParent(true);
    // A later instance may have taken the slot already; only the current one may clear it.
    if (g_current == this)
        g_current = nullptr;
}

Services& Services::current() {
    if (!g_current)
        throw std::logic_error("the platform services were used before they were made");
    return *g_current;
}

bool Services::exists() {
    return g_current != nullptr;
}

void Services::bridge(engine::Engine& engine) {
    _engine = &engine;
    engine.addEventListener(
        engine::Engine::BACK_KEY, [this](engine::Event&) { _runtime->pushBackKey(); }, _alive);
    engine.addEventListener(
        engine::Engine::ACTIVATE, [this](engine::Event&) { _runtime->setActive(true); }, _alive);
    engine.addEventListener(
        engine::Engine::DEACTIVATE, [this](engine::Event&) { _runtime->setActive(false); }, _alive);
    engine.addEventListener(
        engine::Engine::TILT,
        [this](engine::Event& e) {
            if (const double* tilt = std::any_cast<double>(&e.data()))
                _runtime->setTilt(*tilt);
        },
        _alive);
    _overlay->setScreenSize(engine.stage().stageWidth(), engine.stage().stageHeight());
    engine.stage().addChild(_overlay);
}

void Services::tick(double dt) {
    _runtime->tick();
    _games->tick();
    _ads->tick(dt);
    if (_engine) {
        // Whatever the game adds to the stage, the service cards stay above it.
        engine::Stage& stage = _engine->stage();
        // Re-adding is skipped while the overlay is already the last child, so the stage changes
        // only when something was put above it.
        if (stage.numChildren() == 0 || stage.getChildAt(stage.numChildren() - 1) != _overlay)
            stage.addChild(_overlay);
    }
    _overlay->update(dt);
}

} // namespace platform
