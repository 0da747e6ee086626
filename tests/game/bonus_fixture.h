/*
 * Gives each test a World, whose constructor fills the static handles, pools and counters the
 * games rely on and whose destructor empties them again. That state belongs to the whole process,
 * so two Worlds must not overlap. A test puts a game on the root with add(), moves time on with
 * frame(), step() or tap(), and then checks sounds, achievements or the static state. Time passes
 * only through these calls, and each frame moves the engine first and the services after it.
 */
#pragma once
// A small world for the bonus-game tests: an engine on the null backends (or SDL's software
// renderer when OSTREVANE_BONUS_SCREENSHOTS names a folder), the global art of the generated
// install folder, the row pools, a saved store in a temp folder, the controls, counters and
// notices on the game root's handles, and the local games service behind a shell. There is no
// game root, so a state change only records the state (Game::state). Frames are stepped one by one.

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/IngameNotifications.h"
#include "game/view/Main.h"
#include "game/view/game/CoinsCounter.h"
#include "game/view/game/Control.h"
#include "game/view/game/CrystalCounter.h"
#include "game/view/game/ScoreCounter.h"
#include "game/view/game/ShipCounter.h"
#include "game/view/game/asteroids/Asteroids.h"
#include "game/view/game/asteroids/Slot.h"
#include "game/view/game/memory/Memory.h"
#include "game/view/game/shooter/Shooter.h"

#include "engine/animation/Juggler.h"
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

namespace bonus_test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ostrevane-bonus-XXXXXX").string();
        // mkdtemp writes the unique ending over the X's in place, so it needs the string's own
        // mutable buffer, and `_path` is taken only afterwards.
        if (!mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "mkdtemp");
        _path = pattern;
    }
    ~TempFolder() {
        // The error_code overload reports a failed removal without throwing, since an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    // A copy would delete the folder in its destructor while the other object still used it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Stands in for the native window that Main expects. Calls to place or show something are dropped,
// so isButtonVisible() stays false even after setButtonVisible(button, true).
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
    // Loaded on the first call and kept until the program ends, so the reference and the pointer
    // given to Main stay valid for every World.
    static const platform::Settings s =
        platform::Settings::load(std::filesystem::path(OSTREVANE_SOURCE_DIR) / "platform/data/settings.json");
    return s;
}

/// The world; `signedIn` signs the player in to the (supported) local games service.
class World {
public:
    explicit World(bool signedIn = false, std::uint64_t seed = 7)
        : sdl(makeWindow()), render(sdl ? std::shared_ptr<engine::RenderBackend>(sdl->renderBackend())
                                        : std::make_shared<engine::NullRenderBackend>(540, 960)),
          audio(std::make_shared<engine::NullAudioBackend>()), engine(render, audio),
          games(settings(), save.path(), true), ads(settings(), false),
          main(Main::Services{&runtime, &games, &ads, &settings(), &window, OSTREVANE_INSTALL_DIR}) {
        platform::Settings::setCurrent(settings());
        // Seeded before the pools, controls and games are made, so random draws from the shared
        // generator repeat from run to run.
        platform::Random::seedShared(seed);
        // The reset comes first, so that the lives, planet and level set below stand.
        ModelLocator::resetAll();
        ModelLocator::calculateLandscapeDimensions(540, 960);
        ModelLocator::calculateScaleRatio(540, 960);
        ModelLocator::main = &main;
        ModelLocator::lives = 3;
        ModelLocator::currentPlanet = ModelLocator::APP_STATE_EARTH;
        ModelLocator::currentLevel = "STAGE_5";
        Game::state.clear();
        SharedObjectModel::open(save.path());
        root = std::make_shared<engine::Sprite>();
        engine.setRoot(root);
        engine.start();
        // Loading waits by advancing engine frames, so it follows the setting of the root and the
        // start of the engine.
        loadGlobalArt();
        AssetModel::initialize_SLOT_0_pool(50);
        AssetModel::initialize_SLOT_1_pool(50);
        AssetModel::initialize_SLOT_2_pool(50);
        Game::CONTROL = std::make_shared<Control>();
        Game::SCORE_COUNTER = std::make_shared<ScoreCounter>();
        Game::SHIPS_COUNTER = std::make_shared<ShipCounter>();
        Game::CRYSTALS_COUNTER = std::make_shared<CrystalCounter>();
        Game::NOTIFICATIONS = std::make_shared<IngameNotifications>();
        // Of the handles made here only the notices join the display; the controls and counters
        // are reachable through Game alone.
        root->addChild(Game::NOTIFICATIONS);
        if (signedIn) {
            games.signIn();
            // Only frame() ticks the games service, and loading the art advanced the engine
            // directly, so this is the service's first tick.
            frame();
        }
    }
    // Static handles outlive the World, so they are let go here, while the engine, renderer and
    // audio members still exist. Left filled, they would carry old objects into the next test.
    ~World() {
        Game::state.clear();
        Game::MEMORY.reset();
        Game::CONTROL.reset();
        Game::SCORE_COUNTER.reset();
        Game::SHIPS_COUNTER.reset();
        Game::CRYSTALS_COUNTER.reset();
        Game::NOTIFICATIONS.reset();
        // The loop takes addresses to reach the static jugglers themselves; they are emptied but
        // stay in place for the next World.
        for (auto* j : {&Shooter::SHOOTER_JUGGLER, &Asteroids::ASTEROIDS_JUGGLER, &Memory::MEMORY_JUGGLER})
            (*j)->purge();
        AssetModel::pool_get_slot_0.clear();
        AssetModel::pool_get_slot_1.clear();
        AssetModel::pool_get_slot_2.clear();
        AssetModel::musicChannel.reset();
        // Clears the pointer only if it still leads to this World's Main, which is about to be
        // destroyed.
        if (ModelLocator::main == &main)
            ModelLocator::main = nullptr;
        AssetModel::aManager.reset();
        SharedObjectModel::close();
    }

    void frame() {
        engine.advanceFrame();
        games.tick();
        runtime.tick();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    /// Whole frames covering `seconds`.
    void step(double seconds) {
        // Rounds to the nearest frame, because a division that gives 29.9999 would lose a frame if
        // cut off. Less than half a frame steps nothing.
        frames(static_cast<int>(std::lround(seconds / engine::Engine::kFrameSeconds)));
    }
    /// A finger down and up at a point in stage pixels (two frames).
    void tap(float x, float y) {
        // Both phases carry touch id 1, which makes them one finger, and each gets its own frame
        // so that the game handles the press before the release.
        engine.queueTouch(1, engine::TouchPhase::Began, x, y);
        frame();
        engine.queueTouch(1, engine::TouchPhase::Ended, x, y);
        frame();
    }
    void tapOn(const engine::DisplayObject& node) {
        // The bounds are read once, before the press, so a node that moves during the tap is still
        // tapped at its old centre. With x 100 and width 40 the tap lands at x 120.
        engine::Rect b = node.getBounds(nullptr);
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    template <class G> std::shared_ptr<G> add() {
        auto game = std::make_shared<G>();
        // Index 0 puts the game beneath the notices added by the constructor, and beneath any game
        // added earlier.
        root->addChildAt(game, 0);
        return game;
    }
    /// How often a sound was played since the world began.
    int plays(const std::string& sound) {
        int n = 0;
        // Compares the file name without folder or extension, so "coin" matches coin.mp3 but not
        // coin2.mp3.
        for (const auto& p : audio->plays())
            if (audio->fileOf(p.sound).stem() == sound)
                ++n;
        return n;
    }
    bool achievement(const std::string& setting) const {
        // `setting` is the key under which the settings hold the achievement's id, not the id
        // itself.
        return games.isAchievementUnlocked(settings().get(setting));
    }
    /// With OSTREVANE_BONUS_SCREENSHOTS=<folder> the frame is drawn and written as <name>.png.
    void shot(const std::string& name) {
        const char* folder = std::getenv("OSTREVANE_BONUS_SCREENSHOTS");
        // `sdl` is decided when the World is built, so setting the variable later still writes
        // nothing.
        if (!folder || !sdl)
            return;
        engine.render();
        engine::saveScreenshot(*render, std::filesystem::path(folder) / (name + ".png"));
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The folder must exist before `games` takes its path and goes last, the window comes
    // before the renderer taken from it, and `main` follows the services whose addresses it
    // receives.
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
    // Static because it runs in the initializer list, before the renderer and engine exist.
    static std::unique_ptr<engine::SdlWindow> makeWindow() {
        if (!std::getenv("OSTREVANE_BONUS_SCREENSHOTS"))
            return nullptr;
        engine::WindowConfig config;
        config.headless = true;
        return std::make_unique<engine::SdlWindow>(config);
    }
    void loadGlobalArt() {
        AssetModel::aManager = std::make_shared<engine::AssetManager>(
            render, audio, 1.f, OSTREVANE_INSTALL_DIR, engine.frameTasks());
        // A wrong asset name then fails the test at once.
        AssetModel::aManager->setMissingNames(engine::AssetManager::MissingNames::Throw);
        AssetModel::aManager->enqueue("textures-global/1x");
        AssetModel::aManager->enqueue("audio");
        bool done = false;
        AssetModel::aManager->loadQueue([&](double ratio) { done = ratio >= 1.0; });
        // Frames are advanced until the callback reports a ratio of 1, at most 600 of them, so a
        // load that never finishes ends in the exception below and not in a hang.
        for (int i = 0; i < 600 && !done; ++i)
            engine.advanceFrame();
        if (!done)
            throw std::runtime_error("bonus_fixture: the global art did not load from " +
                                     std::string(OSTREVANE_INSTALL_DIR));
        AssetModel::initializeFontTexture();
        AssetModel::initializeMinecraftiaTexture();
    }
};

/// True while the root scheduler runs the weapon-gear countdowns.
inline bool gearRunning(World& w) {
    // Asks whether the gear juggler is attached to the engine's root juggler, not whether it holds
    // a countdown.
    return w.engine.juggler().contains(Control::GEAR_JUGGLER.get());
}

} // namespace bonus_test
