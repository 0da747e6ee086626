#include "game/view/MainSession.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/debug/TreeDump.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/Main.h"
#include "game/view/MainWindow.h"
#include "platform/AdNetwork.h"
#include "platform/GamesService.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/SaveFolder.h"
#include "platform/Settings.h"

#include <SDL.h>

#include <vector>

using ML = ModelLocator;

struct MainSession::Impl {
    engine::Engine* engine = nullptr;
    platform::Settings settings;
    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<platform::GamesService> games;
    std::unique_ptr<platform::AdNetwork> ads;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<Main> main;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    bool quit = false;
    int dumpHook = -1;
    std::vector<engine::ListenerId> engineListeners;
};

namespace {

std::unique_ptr<MainSession> g_session;

void postTick(MainSession::Impl& s, std::weak_ptr<int> alive) {
    s.engine->frameTasks().post([&s, alive] {
        if (alive.expired())
            return;
        s.runtime->tick();
        s.games->tick();
        s.ads->tick(engine::Engine::kFrameSeconds);
        s.window->keepOnTop();
        postTick(s, alive);
    });
}

nlohmann::json modelJson() {
    return {
        {"score", ML::score},
        {"lives", ML::lives},
        {"crystals", ML::crystals},
        {"coins", ML::coins},
        {"bombs", ML::bombs},
        {"currentBullet", ML::currentBullet},
        {"currentPlanet", ML::currentPlanet},
        {"currentLevel", ML::currentLevel},
        {"isPlaying", ML::isPlaying},
        {"fromShop", ML::fromShop},
        {"fromSpaceMap", ML::fromSpaceMap},
        {"isGameOver", ML::isGameOver},
        {"repeatCount", ML::repeatCount},
        {"landscapeWidth", ML::landscapeWidth},
        {"landscapeHeight", ML::landscapeHeight},
        {"scaleRatio", ML::scaleRatio},
        {"wasSignedIn", ML::wasSignedIn},
    };
}

} // namespace

MainSession::MainSession(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

MainSession::~MainSession() {
    if (_impl->dumpHook >= 0)
        engine::TreeDump::removeExtension(_impl->dumpHook);
    _impl->alive.reset();
    if (_impl->engine && _impl->engine == engine::Engine::current())
        for (auto id : _impl->engineListeners)
            _impl->engine->removeEventListener(id);
}

MainSession* MainSession::current() { return g_session.get(); }
void MainSession::stop() { g_session.reset(); }
Main& MainSession::main() { return *_impl->main; }
MainWindow& MainSession::window() { return *_impl->window; }
bool MainSession::quitRequested() const { return _impl->quit; }

std::shared_ptr<engine::DisplayObject> MainSession::start(engine::Engine& engine, const Options& o) {
    g_session.reset();
    auto s = std::make_unique<Impl>();
    s->engine = &engine;
    Impl& impl = *s;

    platform::Random::seedShared(o.seed ? *o.seed : platform::Random::entropySeed());
    const std::optional<std::string> saveFlag =
        o.saveDir.empty() ? std::nullopt : std::optional<std::string>(o.saveDir.string());
    SharedObjectModel::open(platform::SaveFolder::resolve(saveFlag));
    s->settings = platform::Settings::load(o.installDir / "settings.json");
    platform::Settings::setCurrent(s->settings);  // the widgets that read the settings directly

    platform::Runtime::Hooks hooks;
    hooks.quit = [&impl] {
        // The program ends at its next loop turn; a headless run freezes until its last frame.
        impl.quit = true;
        engine::Log::write("shell: quit");
        if (impl.engine)
            impl.engine->stop(true);
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    };
    hooks.backKeyDefault = [] { engine::Log::write("shell: back key left to the platform"); };
    s->runtime = std::make_unique<platform::Runtime>(std::move(hooks));
    s->runtime->setFullScreenSize(static_cast<int>(engine.stage().stageWidth()),
                                  static_cast<int>(engine.stage().stageHeight()));
    s->games = std::make_unique<platform::GamesService>(s->settings, SharedObjectModel::store().filePath().parent_path(),
                                                        !o.noGamesService);
    s->ads = std::make_unique<platform::AdNetwork>(s->settings, !o.noAds);
    s->window = std::make_unique<MainWindow>(engine.stage());

    Main::Services services;
    services.runtime = s->runtime.get();
    services.games = s->games.get();
    services.ads = s->ads.get();
    services.settings = &s->settings;
    services.window = s->window.get();
    services.installDir = o.installDir;
    s->main = std::make_unique<Main>(services);

    s->engineListeners = {
        engine.addEventListener(engine::Engine::BACK_KEY, [&impl](engine::Event&) { impl.runtime->pushBackKey(); }),
        engine.addEventListener(engine::Engine::ACTIVATE, [&impl](engine::Event&) { impl.runtime->setActive(true); }),
        engine.addEventListener(engine::Engine::DEACTIVATE,
                                [&impl](engine::Event&) { impl.runtime->setActive(false); }),
    };

    s->dumpHook = engine::TreeDump::addExtension([&impl](nlohmann::json& j) {
        j["state"] = Game::state;
        j["model"] = modelJson();
        j["shell"] = {{"overlayUp", impl.main->isOverlayUp()},
                      {"splash", impl.window->isSplashShown()},
                      {"quitRequested", impl.quit}};
    });

    s->main->init();
    s->main->complete(engine);
    postTick(impl, impl.alive);

    g_session = std::make_unique<MainSession>(std::move(s));
    return engine.root();
}
