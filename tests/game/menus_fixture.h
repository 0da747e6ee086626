#pragma once
// A small world for the menu and overlay tests: an engine on the null backends, the global art
// of the generated install folder, a saved store in a temp folder, and the local games service
// and ad network behind a shell. Frames are stepped one by one.

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Main.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/debug/Screenshot.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/null/NullRenderBackend.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlWindow.h"
#include "platform/AdNetwork.h"
#include "platform/GamesService.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <cstdlib>

namespace menus_test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ostrevane-menus-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "mkdtemp");
        _path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

/// The shell's window layer, drawn nowhere.
class NoWindow : public Main::Window {
public:
    double splashAspect() const override { return 1.0; }
    void placeSplash(double, double, double, double) override {}
    void removeSplash() override {}
    void placeButton(Button, double, double, double, double, double) override {}
    void setButtonVisible(Button b, bool v) override { _visible[static_cast<int>(b)] = v; }
    bool isButtonVisible(Button b) const override { return _visible[static_cast<int>(b)]; }

private:
    bool _visible[3] = {false, false, false};
};

inline const platform::Settings& settings() {
    static const platform::Settings s =
        platform::Settings::load(std::filesystem::path(OSTREVANE_SOURCE_DIR) / "platform/data/settings.json");
    return s;
}

/// The world. `gamesSupported` / `adsSupported` switch the local services on or off.
class World {
public:
    explicit World(bool gamesSupported = true, bool adsSupported = true)
        : sdl(makeWindow()),
          render(sdl ? std::shared_ptr<engine::RenderBackend>(sdl->renderBackend()) : makeNullRender()),
          audio(std::make_shared<engine::NullAudioBackend>()), engine(render, audio),
          games(settings(), save.path(), gamesSupported), ads(settings(), adsSupported),
          main(Main::Services{&runtime, &games, &ads, &settings(), &window, OSTREVANE_INSTALL_DIR}) {
        // Other tests of this program keep a world of their own in the globals: put it back at the end.
        _previousManager = AssetModel::aManager;
        if (SharedObjectModel::isOpen())
            _previousSaveFolder = SharedObjectModel::store().filePath().parent_path();
        _previousScreen = {ModelLocator::landscapeWidth, ModelLocator::landscapeHeight};
        _previousScale = ModelLocator::scaleRatio;
        platform::Settings::setCurrent(settings());
        ModelLocator::resetAll();
        ModelLocator::calculateLandscapeDimensions(540, 960);
        ModelLocator::calculateScaleRatio(540, 960);
        ModelLocator::main = &main;
        SharedObjectModel::open(save.path());
        root = std::make_shared<engine::Sprite>();
        engine.setRoot(root);
        engine.start();
        ads.init(settings().get("AD_APP_ID"));
        loadGlobalArt();
    }
    ~World() {
        if (ModelLocator::main == &main)
            ModelLocator::main = nullptr;
        AssetModel::aManager = _previousManager;
        SharedObjectModel::close();
        if (!_previousSaveFolder.empty())
            SharedObjectModel::open(_previousSaveFolder);
        ModelLocator::landscapeWidth = _previousScreen.first;
        ModelLocator::landscapeHeight = _previousScreen.second;
        ModelLocator::scaleRatio = _previousScale;
    }

    /// One logic frame of the whole world.
    void frame() {
        engine.advanceFrame();
        games.tick();
        ads.tick(engine::Engine::kFrameSeconds);
        runtime.tick();
    }
    /// Steps whole frames covering `seconds`.
    void step(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds / engine::Engine::kFrameSeconds));
        for (int i = 0; i < frames; ++i)
            frame();
    }
    /// A tap (down and up) at a point in stage pixels, delivered in the next frames.
    void tap(float x, float y) {
        engine.queueTouch(1, engine::TouchPhase::Began, x, y);
        frame();
        engine.queueTouch(1, engine::TouchPhase::Ended, x, y);
        frame();
    }
    /// A tap on the centre of a node's bounds.
    void tapOn(const engine::DisplayObject& node) {
        engine::Rect b = node.getBounds(nullptr);
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    void swipe(float x, float fromY, float toY) {
        engine.queueTouch(1, engine::TouchPhase::Began, x, fromY);
        frame();
        engine.queueTouch(1, engine::TouchPhase::Moved, x, (fromY + toY) / 2);
        frame();
        engine.queueTouch(1, engine::TouchPhase::Ended, x, toY);
        frame();
    }

    /// With OSTREVANE_MENUS_SCREENSHOTS=<folder> set, the world draws through SDL's software
    /// renderer and `shot` writes <folder>/<name>.png; otherwise `shot` does nothing.
    void shot(const std::string& name) {
        const char* folder = std::getenv("OSTREVANE_MENUS_SCREENSHOTS");
        if (!folder || !sdl)
            return;
        engine.render();
        engine::saveScreenshot(*render, std::filesystem::path(folder) / (name + ".png"));
    }

    TempFolder save;
    std::unique_ptr<engine::SdlWindow> sdl;
    std::shared_ptr<engine::RenderBackend> render;
    std::shared_ptr<engine::NullAudioBackend> audio;
    engine::Engine engine;
    platform::Runtime runtime;
    platform::GamesService games;
    platform::AdNetwork ads;
    NoWindow window;
    Main main;
    std::shared_ptr<engine::Sprite> root;

private:
    std::shared_ptr<engine::AssetManager> _previousManager;
    std::filesystem::path _previousSaveFolder;
    std::pair<int, int> _previousScreen;
    double _previousScale = 1.0;

    static std::unique_ptr<engine::SdlWindow> makeWindow() {
        if (!std::getenv("OSTREVANE_MENUS_SCREENSHOTS"))
            return nullptr;
        engine::WindowConfig config;
        config.headless = true;
        return std::make_unique<engine::SdlWindow>(config);
    }
    static std::shared_ptr<engine::RenderBackend> makeNullRender() {
        return std::make_shared<engine::NullRenderBackend>(540, 960);
    }
    void loadGlobalArt() {
        AssetModel::aManager = std::make_shared<engine::AssetManager>(
            render, audio, 1.f, OSTREVANE_INSTALL_DIR, engine.frameTasks());
        AssetModel::aManager->setMissingNames(engine::AssetManager::MissingNames::Throw);
        AssetModel::aManager->enqueue("textures-global/1x");
        AssetModel::aManager->enqueue("audio");
        bool done = false;
        AssetModel::aManager->loadQueue([&](double ratio) { done = ratio >= 1.0; });
        for (int i = 0; i < 600 && !done; ++i)
            engine.advanceFrame();
        if (!done)
            throw std::runtime_error("menus_fixture: the global art did not load from " +
                                     std::string(OSTREVANE_INSTALL_DIR));
        AssetModel::initializeFontTexture();
        AssetModel::initializeMinecraftiaTexture();
    }
};

} // namespace menus_test
