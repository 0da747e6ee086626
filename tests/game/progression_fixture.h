/*
 * Fills the process-wide state that the progression code reads through statics, then lets a test
 * drive it one frame at a time. World's constructor sets up the models, the store, the art and the
 * Game widgets in an order where later steps use earlier ones, and its destructor clears them
 * again. Because that state is shared, only one World may be alive at a time. Touch helpers queue
 * an event and run a frame, so its effects can be checked as soon as they return.
 */
#pragma once
// A small world for the progression tests: an engine on the null backends, the global art of the
// generated install folder (a missing name throws), a saved store in a temp folder that can be
// closed and opened again like a new launch, the local games service and ad network behind a
// shell, and the long-lived pieces the progression screens reach (controls, counters, chest
// widget, coin pool). Game::setState only records the state here: no game root is running.

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/Main.h"
#include "game/view/chest/ChestController.h"
#include "game/view/game/CoinsCounter.h"
#include "game/view/game/Control.h"
#include "game/view/game/CrystalCounter.h"
#include "game/view/game/ShipCounter.h"
#include "game/view/game/item/Coin.h"

#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/null/NullRenderBackend.h"
#include "platform/AdNetwork.h"
#include "platform/GamesService.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace progression_test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ostrevane-progression-XXXXXX").string();
        // mkdtemp creates the folder and writes its real name over the X's in place, so the string
        // must be writable and is copied to _path only afterwards. On failure it returns null and
        // sets errno.
        if (!mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "mkdtemp");
        _path = pattern;
    }
    ~TempFolder() {
        // The error_code overload reports failure without throwing for it, so a folder that can't
        // be removed does not end the test program from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    // Two copies would both delete the same folder. With copying deleted, no move is generated
    // either.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Takes the window calls and keeps nothing: isButtonVisible answers false even after
// setButtonVisible(true), so tests can't check buttons through it.
class NoWindow : public Main::Window {
public:
    double splashAspect() const override { return 1.0; }
    void placeSplash(double, double, double, double) override {}
    void removeSplash() override {}
    void placeButton(Button, double, double, double, double, double) override {}
    void setButtonVisible(Button, bool) override {}
    bool isButtonVisible(Button) const override { return false; }
};

inline const platform::Settings& settings() {
    // Loaded once, on the first call. The static lives to the end of the program, so the address
    // handed to Main stays valid for every World.
    static const platform::Settings s =
        platform::Settings::load(std::filesystem::path(OSTREVANE_SOURCE_DIR) / "platform/data/settings.json");
    return s;
}

class World {
public:
    // Members are built in the order they are declared, not in the order of this list. Save, the
    // backends and the services must therefore stay declared above what uses them.
    World()
        : render(std::make_shared<engine::NullRenderBackend>(540, 960)),
          audio(std::make_shared<engine::NullAudioBackend>()), engine(render, audio),
          games(settings(), save.path(), true), ads(settings(), true),
          main(Main::Services{&runtime, &games, &ads, &settings(), &window, OSTREVANE_INSTALL_DIR}) {
        platform::Settings::setCurrent(settings());
        // A fixed seed makes the shared random sequence the same for each World, whatever ran
        // before.
        platform::Random::seedShared(7);
        // Cleared before the screen size and main are filled in; a reset after them could wipe
        // those values.
        ModelLocator::resetAll();
        ModelLocator::calculateLandscapeDimensions(540, 960);
        ModelLocator::calculateScaleRatio(540, 960);
        ModelLocator::main = &main;
        SharedObjectModel::open(save.path());
        root = std::make_shared<engine::Sprite>();
        engine.setRoot(root);
        engine.start();
        // Makes AssetModel::aManager, so it goes before the coin pool and the widgets. It advances
        // frames while loading, which is why the engine is started first.
        loadGlobalArt();
        AssetModel::initialize_Coin(100);
        Game::state.clear();
        Game::CONTROL = std::make_shared<Control>();
        Game::COINS_COUNTER = std::make_shared<CoinsCounter>();
        Game::CRYSTALS_COUNTER = std::make_shared<CrystalCounter>();
        Game::SHIPS_COUNTER = std::make_shared<ShipCounter>();
        Game::CHEST = std::make_shared<ChestController>();
        root->addChild(Game::CHEST);
    }
    ~World() {
        // A test may have dropped the chest itself, so it is checked before its cleanup is called.
        if (Game::CHEST)
            Game::CHEST->garbage();
        Game::CHEST.reset();
        Game::CONTROL.reset();
        Game::COINS_COUNTER.reset();
        Game::CRYSTALS_COUNTER.reset();
        Game::SHIPS_COUNTER.reset();
        // The constructor sets no shop; this covers a test that opened one.
        Game::SHOP.reset();
        Game::state.clear();
        root->removeChildren(0, -1, true);
        // Cleared only if it still points at this World's Main, which is about to be destroyed; a
        // pointer set by someone else is left alone.
        if (ModelLocator::main == &main)
            ModelLocator::main = nullptr;
        AssetModel::aManager.reset();
        SharedObjectModel::close();
    }

    /// A new launch as far as the store goes: closed and opened again from its file.
    void reopenStore() {
        SharedObjectModel::close();
        SharedObjectModel::open(save.path());
    }
    void frame() {
        engine.advanceFrame();
        games.tick();
        ads.tick(engine::Engine::kFrameSeconds);
        runtime.tick();
    }
    void step(double seconds) {
        // Rounds to the nearest frame, because a plain cast would turn a quotient such as 29.9999
        // into 29. Less than half a frame runs none.
        const int frames = static_cast<int>(std::lround(seconds / engine::Engine::kFrameSeconds));
        for (int i = 0; i < frames; ++i)
            frame();
    }
    void down(float x, float y, int id = 1) {
        engine.queueTouch(id, engine::TouchPhase::Began, x, y);
        frame();
    }
    void move(float x, float y, int id = 1) {
        engine.queueTouch(id, engine::TouchPhase::Moved, x, y);
        frame();
    }
    void up(float x, float y, int id = 1) {
        engine.queueTouch(id, engine::TouchPhase::Ended, x, y);
        frame();
    }
    void tap(float x, float y) {
        // Press and release fall in separate frames, so one tap moves the world on by two.
        down(x, y);
        up(x, y);
    }
    static engine::Point centre(const engine::DisplayObject& node) {
        const engine::Rect b = node.getBounds(nullptr);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void tapOn(const engine::DisplayObject& node) {
        const engine::Point c = centre(node);
        tap(c.x, c.y);
    }
    /// How often the sound `name` was played so far.
    int played(const std::string& name) const {
        int n = 0;
        for (const auto& p : audio->plays())
            if (audio->fileOf(p.sound).stem().string() == name)
                ++n;
        return n;
    }
    /// Puts `n` coins in the run's copy and in the saved wallet.
    static void wallet(int n) {
        ModelLocator::coins = n;
        // update_coins takes a change, not a total: with 30 saved, wallet(100) adds 70 and
        // wallet(10) adds -20.
        SharedObjectModel::update_coins(n - SharedObjectModel::get_coins());
    }

    // Declared first so that it is destroyed last: the folder is removed only after the services
    // that were given its path are gone.
    TempFolder save;
    std::shared_ptr<engine::NullRenderBackend> render;
    std::shared_ptr<engine::NullAudioBackend> audio;
    engine::Engine engine;
    platform::Runtime runtime;
    platform::GamesService games;
    platform::AdNetwork ads;
    NoWindow window;
    Main main;
    std::shared_ptr<engine::Sprite> root;

private:
    void loadGlobalArt() {
        AssetModel::aManager = std::make_shared<engine::AssetManager>(
            render, audio, 1.f, OSTREVANE_INSTALL_DIR, engine.frameTasks());
        // Set before anything is queued, so a wrong asset name fails the test that asks for it.
        AssetModel::aManager->setMissingNames(engine::AssetManager::MissingNames::Throw);
        AssetModel::aManager->enqueue("textures-global/1x");
        AssetModel::aManager->enqueue("audio");
        bool done = false;
        AssetModel::aManager->loadQueue([&](double ratio) { done = ratio >= 1.0; });
        // Loading moves on with the engine's frames. The limit of 600 turns a load that never
        // finishes into the exception below instead of a hang.
        for (int i = 0; i < 600 && !done; ++i)
            engine.advanceFrame();
        if (!done)
            throw std::runtime_error("progression_fixture: the global art did not load from " +
                                     std::string(OSTREVANE_INSTALL_DIR));
        // The font textures are set up only once the queue has finished.
        AssetModel::initializeFontTexture();
        AssetModel::initializeMinecraftiaTexture();
    }
};

/// The design units of the tests' 540 x 960 screen, in pixels.
inline float u(double units) {
    return static_cast<float>(ModelLocator::scaleValue(units));
}

} // namespace progression_test
