/*
 * Builds a playable world around one engine, steps it by hand and takes it down again. The
 * constructor sets the globals, opens the store, starts the engine, loads the art and only then
 * builds the long-lived pieces, since each stage uses the ones before it. Touch helpers queue an
 * event and run a frame, so input and time advance together through `frame`. Much of the state
 * lives in class-wide values of the game, so worlds must not overlap freely; with `putBack` the
 * destructor restores the art, store and screen metrics it found.
 */
#include "support/GameWorld.h"
#include "support/SoundCount.h"

#include "support/Settings.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/view/Game.h"
#include "game/view/IngameNotifications.h"
#include "game/view/chest/ChestController.h"
#include "game/view/game/CoinsCounter.h"
#include "game/view/game/Control.h"
#include "game/view/game/CrystalCounter.h"
#include "game/view/game/ScoreCounter.h"
#include "game/view/game/ShipCounter.h"
#include "game/view/game/asteroids/Slot.h"
#include "game/view/game/item/Coin.h"

#include "engine/animation/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "engine/debug/Screenshot.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/sdl/SdlWindow.h"
#include "platform/KeyValueStore.h"
#include "platform/Random.h"
#include "platform/Settings.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace support {

namespace {

// Null when the caller names a folder, which then outlives the world; otherwise the returned
// object owns the folder and removes it at the end.
std::unique_ptr<TempDir> ownSave(const GameWorld::Options& o) {
    return o.saveFolder ? nullptr : std::make_unique<TempDir>("ostrevane-world");
}

} // namespace

GameWorld::Options GameWorld::Options::bonusGame() {
    Options o;
    o.start = Start::BonusGame;
    o.ads = false;
    // A fixed seed makes the draws from the shared generator repeat from run to run.
    o.seed = 7;
    return o;
}

GameWorld::Options GameWorld::Options::progression() {
    Options o;
    o.start = Start::Progression;
    o.seed = 7;
    return o;
}

GameWorld::Options GameWorld::Options::menus() {
    Options o;
    o.adsInitialised = true;
    o.putBack = true;
    // Only the variable's presence is tested, so an empty value also turns drawing on.
    o.drawn = std::getenv("OSTREVANE_SCREENSHOTS") != nullptr;
    return o;
}

// Members are initialised in the order the class declares them, and later ones read earlier ones:
// the options are moved first, so everything after reads `_options`, and `main` receives pointers
// to services that already exist.
GameWorld::GameWorld(Options options)
    : _options(std::move(options)), _ownSave(ownSave(_options)),
      _saveFolder(_ownSave ? _ownSave->path() : *_options.saveFolder),
      _backends(Backends::make(_options.drawn)), sdl(_backends.window), render(_backends.render),
      audio(_backends.audio), engine(render, audio),
      games(shippedSettings(), _saveFolder, _options.gamesService), ads(shippedSettings(), _options.ads),
      main(Main::Services{&runtime, &games, &ads, &shippedSettings(), &window, OSTREVANE_INSTALL_DIR}) {
    // Must come before the lines below, which overwrite these same globals. Only the store's
    // folder is kept, because the store itself is closed and later opened again from it.
    if (_options.putBack) {
        _found.art = AssetModel::aManager;
        if (SharedObjectModel::isOpen())
            _found.saveFolder = SharedObjectModel::store().filePath().parent_path();
        _found.screen = {ModelLocator::landscapeWidth, ModelLocator::landscapeHeight};
        _found.scale = ModelLocator::scaleRatio;
    }
    platform::Settings::setCurrent(shippedSettings());
    // Tests whether a seed was given, not its value, so a seed of 0 is applied too.
    if (_options.seed)
        platform::Random::seedShared(*_options.seed);
    Game::resetClassWide();
    // The same 540 by 960 that `Backends::make` uses by default, so layout and screen agree.
    ModelLocator::calculateLandscapeDimensions(540, 960);
    ModelLocator::calculateScaleRatio(540, 960);
    Game::handInServices(main.gameServices());
    if (_options.start == Start::BonusGame) {
        ModelLocator::lives = 3;
        ModelLocator::currentPlanet = ModelLocator::APP_STATE_EARTH;
        ModelLocator::currentLevel = "STAGE_5";
    }
    SharedObjectModel::open(_saveFolder);
    root = std::make_shared<engine::Sprite>();
    engine.setRoot(root);
    engine.start();
    if (_options.adsInitialised)
        ads.init(shippedSettings().get("AD_APP_ID"));
    loadGlobalArt();
    buildPieces();
    if (_options.signedIn) {
        games.signIn();
        // One frame lets the games service tick after the request, before the test takes its first
        // step.
        frame();
    }
}

GameWorld::~GameWorld() {
    // The pieces, the schedulers, the pools and the art, and every class-wide value with them.
    Game::releaseAll();
    root->removeChildren(0, -1, true);
    // This world's store is closed before the found one is opened, as both go through the same
    // class-wide store.
    SharedObjectModel::close();
    if (_options.putBack) {
        AssetModel::aManager = _found.art;
        // An empty folder means no store was open at the start, so none is opened here.
        if (!_found.saveFolder.empty())
            SharedObjectModel::open(_found.saveFolder);
        ModelLocator::landscapeWidth = _found.screen.first;
        ModelLocator::landscapeHeight = _found.screen.second;
        ModelLocator::scaleRatio = _found.scale;
    }
}

// Fills the pools, then the class-wide pieces. Only the notices or the chest go on the root here;
// the controls and counters are made but not placed.
void GameWorld::buildPieces() {
    switch (_options.start) {
    case Start::Shell:
        break;
    case Start::BonusGame:
        AssetModel::initialize_SLOT_0_pool(50);
        AssetModel::initialize_SLOT_1_pool(50);
        AssetModel::initialize_SLOT_2_pool(50);
        Game::CONTROL = std::make_shared<Control>();
        Game::SCORE_COUNTER = std::make_shared<ScoreCounter>();
        Game::SHIPS_COUNTER = std::make_shared<ShipCounter>();
        Game::CRYSTALS_COUNTER = std::make_shared<CrystalCounter>();
        Game::NOTIFICATIONS = std::make_shared<IngameNotifications>();
        root->addChild(Game::NOTIFICATIONS);
        break;
    case Start::Progression:
        AssetModel::initialize_Coin(100);
        Game::CONTROL = std::make_shared<Control>();
        Game::COINS_COUNTER = std::make_shared<CoinsCounter>();
        Game::CRYSTALS_COUNTER = std::make_shared<CrystalCounter>();
        Game::SHIPS_COUNTER = std::make_shared<ShipCounter>();
        Game::CHEST = std::make_shared<ChestController>();
        root->addChild(Game::CHEST);
        break;
    }
}

// Values held in memory outside the store, such as `ModelLocator::coins`, are left as they are.
void GameWorld::reopenStore() {
    SharedObjectModel::close();
    SharedObjectModel::open(_saveFolder);
}

// The engine goes first, so the services tick after the frame's input and animation. Calling
// `engine.advanceFrame` alone would leave the services standing still.
void GameWorld::frame() {
    engine.advanceFrame();
    games.tick();
    ads.tick(engine::Engine::kFrameSeconds);
    runtime.tick();
}

void GameWorld::frames(int n) {
    for (int i = 0; i < n; ++i)
        frame();
}

void GameWorld::step(double seconds) {
    // Rounds to the nearest frame, as a division landing just under a whole number would lose a
    // frame if truncated. With frames of 1/60 s, 0.5 s gives 30; less than half a frame runs none.
    frames(static_cast<int>(std::lround(seconds / engine::Engine::kFrameSeconds)));
}

void GameWorld::down(float x, float y, int id) {
    // Queued before the frame runs, so that this very frame delivers it. `id` tells fingers apart
    // and must stay the same from down to up.
    engine.queueTouch(id, engine::TouchPhase::Began, x, y);
    frame();
}

void GameWorld::move(float x, float y, int id) {
    engine.queueTouch(id, engine::TouchPhase::Moved, x, y);
    frame();
}

void GameWorld::up(float x, float y, int id) {
    engine.queueTouch(id, engine::TouchPhase::Ended, x, y);
    frame();
}

void GameWorld::tap(float x, float y) {
    down(x, y);
    up(x, y);
}

// The middle of the bounds, not the node's own origin: x 100 and width 40 give 120.
engine::Point GameWorld::centre(const engine::DisplayObject& node) {
    const engine::Rect b = node.getBounds(nullptr);
    return {b.x + b.width / 2, b.y + b.height / 2};
}

void GameWorld::tapOn(const engine::DisplayObject& node) {
    // Taken once before the press, so the finger lifts at the same point even if the node moves or
    // shrinks when pressed.
    const engine::Point c = centre(node);
    tap(c.x, c.y);
}

void GameWorld::swipe(float x, float fromY, float toY) {
    down(x, fromY);
    // The halfway stop gives a real move between press and release: from 800 to 200 it passes 500.
    move(x, (fromY + toY) / 2);
    up(x, toY);
}

void GameWorld::addBottom(const std::shared_ptr<engine::DisplayObject>& screen) {
    // Index 0 puts the screen beneath the notices or chest that `buildPieces` already added.
    root->addChildAt(screen, 0);
}

int GameWorld::played(const std::string& name) const {
    return timesPlayed(*audio, name);
}

bool GameWorld::achievement(const std::string& setting) const {
    // `setting` is a key in the shipped settings; the value found there is the id the service
    // knows.
    return games.isAchievementUnlocked(shippedSettings().get(setting));
}

void GameWorld::wallet(int n) {
    ModelLocator::coins = n;
    // The store takes a change, not a total: with 30 saved and `n` 100 it is given 70, with `n` 10
    // it is given -20. The store must be open.
    SharedObjectModel::update_coins(n - SharedObjectModel::get_coins());
}

std::filesystem::path GameWorld::shot(const std::string& name) {
    if (!sdl)
        return {};
    std::filesystem::path folder;
    if (const char* named = std::getenv("OSTREVANE_SCREENSHOTS")) {
        folder = named;
    } else {
        // Made at the first shot and shared by later ones; it goes with the world, so a returned
        // path there is good only while the world lives.
        if (!_shots)
            _shots = std::make_unique<TempDir>("ostrevane-shots");
        folder = _shots->path();
    }
    // Draws the current state without advancing it, so a shot does not shift the test's frame
    // count.
    engine.render();
    const auto file = folder / (name + ".png");
    engine::saveScreenshot(*render, file);
    return file;
}

void GameWorld::loadGlobalArt() {
    AssetModel::aManager = std::make_shared<engine::AssetManager>(render, audio, 1.f, OSTREVANE_INSTALL_DIR,
                                                                  engine.frameTasks());
    // Set before any loading, so a misspelt asset name fails the test at once.
    AssetModel::aManager->setMissingNames(engine::AssetManager::MissingNames::Throw);
    AssetModel::aManager->enqueue("textures-global/1x");
    AssetModel::aManager->enqueue("audio");
    bool done = false;
    AssetModel::aManager->loadQueue([&](double ratio) { done = ratio >= 1.0; });
    // Loading is driven by engine frames, and `done` turns true when the ratio reaches 1. The
    // services are not ticked meanwhile, and 600 frames is the limit before it throws.
    for (int i = 0; i < 600 && !done; ++i)
        engine.advanceFrame();
    if (!done)
        throw std::runtime_error("GameWorld: the global art did not load from " +
                                 std::string(OSTREVANE_INSTALL_DIR));
    // The fonts are set up only once the queue has loaded.
    AssetModel::initializeFontTexture();
    AssetModel::initializeMinecraftiaTexture();
}

bool gearRunning(GameWorld& world) {
    return world.engine.juggler().contains(Control::GEAR_JUGGLER.get());
}

} // namespace support
