#include "game/view/MainSession.h"

#include "builtin/BuiltinAssets.h"
#include "engine/assets/PixelImage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/debug/TreeDump.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/render/RenderSupport.h"
#include "engine/render/Texture.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/Main.h"
#include "game/vo/AchievementVO.h"
#include "platform/AppWindow.h"
#include "platform/KeyValueStore.h"
#include "platform/Services.h"

#include <array>
#include <cstdint>

using ML = ModelLocator;
using Button = Main::Window::Button;

namespace {

/// The shell's view of the platform's application window: the splash picture (built into the
/// program) and the three pause buttons, sized and placed in pixels by the shell.
class AppWindowLayer : public Main::Window {
public:
    AppWindowLayer(platform::AppWindow& window, engine::Engine& engine) : _window(window) {
        const std::array<const char*, 3> names = {"resumeButton", "backToMainButton", "quitButton"};
        for (int i = 0; i < 3; ++i) {
            button(static_cast<Button>(i))->setName(names[i]);
            button(static_cast<Button>(i))
                ->clicked.add(
                    [this, i] {
                        if (onButton)
                            onButton(static_cast<Button>(i));
                    },
                    _alive);
        }
        const builtin::Blob picture = builtin::find("splash.png");
        if (!picture.data) {
            engine::Log::write("shell: builtin/splash.png is missing; starting without a splash picture");
            return;
        }
        const auto image = engine::PixelImage::decode(picture.data, picture.size, "builtin/splash.png");
        _splashTexture =
            engine::Texture::fromPixels(engine.renderBackend(), image.width, image.height, image.rgba.data());
        auto splash = std::make_shared<engine::Image>(_splashTexture);
        splash->setName("splash");
        _window.setSplash(splash);
    }

    double splashAspect() const override {
        const auto& splash = _window.splash();
        if (!splash || splash->height() <= 0)
            return 0.5;
        return splash->width() / splash->height();
    }
    void placeSplash(double x, double y, double width, double height) override {
        if (const auto& splash = _window.splash()) {
            splash->setX(static_cast<float>(x));
            splash->setY(static_cast<float>(y));
            splash->setWidth(static_cast<float>(width));
            splash->setHeight(static_cast<float>(height));
        }
    }
    void removeSplash() override {
        _window.removeSplash();
        _splashTexture.reset();
    }
    void placeButton(Button b, double x, double y, double width, double height, double fontSize) override {
        const auto& button = this->button(b);
        button->setSize(static_cast<float>(width), static_cast<float>(height));
        button->setFontSize(static_cast<float>(fontSize));
        button->setX(static_cast<float>(x));
        button->setY(static_cast<float>(y));
    }
    void setButtonVisible(Button b, bool visible) override { button(b)->setVisible(visible); }
    bool isButtonVisible(Button b) const override { return button(b)->visible(); }
    bool isSplashShown() const { return static_cast<bool>(_window.splash()); }

private:
    const std::shared_ptr<platform::WindowButton>& button(Button b) const {
        switch (b) {
        case Button::Resume:
            return _window.resumeButton();
        case Button::BackToMain:
            return _window.backToMainButton();
        case Button::Quit:
            break;
        }
        return _window.quitButton();
    }

    platform::AppWindow& _window;
    std::shared_ptr<engine::Texture> _splashTexture;
    std::shared_ptr<int> _alive = std::make_shared<int>(0); ///< owner of the button listeners
};

} // namespace

struct MainSession::Impl {
    engine::Engine* engine = nullptr;
    // Declared in the order they are made; destroyed the other way round.
    std::unique_ptr<platform::Services> services;
    std::unique_ptr<platform::AppWindow> appWindow;
    std::unique_ptr<AppWindowLayer> layer;
    std::unique_ptr<Main> main;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    int dumpHook = -1;
};

namespace {

std::unique_ptr<MainSession> g_session;

/// Bumped as a session ends: the frame tick it posted stops.
std::uint64_t g_tickSession = 0;

/// The services and the window once a frame, also while the engine is stopped. The task's
/// captures fit inside the function object: posting it allocates nothing.
void postTick(MainSession::Impl& s, std::uint64_t session) {
    s.engine->frameTasks().post([&s, session] {
        if (session != g_tickSession)
            return;
        s.services->tick(engine::Engine::kFrameSeconds);
        if (SharedObjectModel::isOpen())
            SharedObjectModel::store().tick(engine::Engine::kFrameSeconds); // retries held-back writes
        s.appWindow->tick();
        postTick(s, session);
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
    ++g_tickSession;
}

MainSession* MainSession::current() {
    return g_session.get();
}

void MainSession::stop() {
    if (!g_session)
        return;
    // Everything the game drew goes while the engine is still there: screens and the level, the
    // long-lived widgets and the class-wide schedulers, then the pools, the art and the fonts.
    Game::releaseAll();
    engine::Engine* engine = g_session->_impl->engine;
    const bool engineAlive = engine && engine == engine::Engine::current();
    Game* game = g_session->_impl->main ? g_session->_impl->main->game() : nullptr;
    g_session.reset();
    if (engineAlive && game && engine->root().get() == game)
        engine->setRoot(nullptr);
}

Main& MainSession::main() {
    return *_impl->main;
}
platform::AppWindow& MainSession::appWindow() {
    return *_impl->appWindow;
}
platform::Services& MainSession::services() {
    return *_impl->services;
}
bool MainSession::quitRequested() const {
    return _impl->services->runtime().quitRequested();
}

bool MainSession::takeTouch(int touchId, engine::TouchPhase phase, engine::Point position) {
    return _impl->appWindow->processTouch(touchId, phase, position);
}

void MainSession::drawWindowLayer(engine::RenderSupport& support, const engine::Matrix& view) {
    _impl->appWindow->render(support, view);
}

std::shared_ptr<engine::DisplayObject> MainSession::start(engine::Engine& engine, const Options& o) {
    stop();
    // A session is one run of the program: every class-wide value starts afresh.
    Game::resetClassWide();
    auto s = std::make_unique<Impl>();
    s->engine = &engine;
    Impl& impl = *s;

    platform::ServiceOptions so;
    so.installDir = o.installDir;
    if (!o.saveDir.empty())
        so.saveDir = o.saveDir.string();
    so.seed = o.seed;
    so.ads = !o.noAds;
    so.gamesService = !o.noGamesService;
    so.window = o.window;
    so.requiredSettings = AchievementVO::settingKeys();
    s->services = std::make_unique<platform::Services>(so);
    platform::Services& services = *s->services;
    SharedObjectModel::open(services.saveFolder());
    const int W = static_cast<int>(engine.stage().stageWidth()),
              H = static_cast<int>(engine.stage().stageHeight());
    services.runtime().setFullScreenSize(W, H);
    services.bridge(engine);

    s->appWindow = std::make_unique<platform::AppWindow>(static_cast<float>(W), static_cast<float>(H));
    s->layer = std::make_unique<AppWindowLayer>(*s->appWindow, engine);

    Main::Services ms;
    ms.runtime = &services.runtime();
    ms.games = &services.games();
    ms.ads = &services.ads();
    ms.settings = &services.settings();
    ms.window = s->layer.get();
    ms.installDir = o.installDir;
    s->main = std::make_unique<Main>(ms);

    s->dumpHook = engine::TreeDump::addExtension([&impl](nlohmann::json& j) {
        static bool s_windowDump = false; // the window layer's own dump comes back here
        if (s_windowDump)
            return;
        j["state"] = Game::state;
        j["model"] = modelJson();
        j["shell"] = {{"overlayUp", impl.main->isOverlayUp()},
                      {"splash", impl.layer->isSplashShown()},
                      {"quitRequested", impl.services->runtime().quitRequested()}};
        // The window layer above the engine's surface, as the stage's objects are listed.
        const std::uint64_t frame = impl.engine ? impl.engine->frameCount() : 0;
        struct Guard {
            Guard() { s_windowDump = true; }
            ~Guard() { s_windowDump = false; }
        } guard;
        j["window"] = engine::TreeDump::dump(*impl.appWindow->layer(), frame)["objects"];
    });

    // The window's two events, in order: initialisation, then the application's completion.
    Main& main = *s->main;
    s->appWindow->initialised.add([&main] { main.init(); }, impl.alive);
    s->appWindow->applicationComplete.add([&main, &engine] { main.complete(engine); }, impl.alive);
    s->appWindow->start();
    s->appWindow->tick();
    postTick(impl, g_tickSession);

    g_session = std::make_unique<MainSession>(std::move(s));
    return engine.root();
}
