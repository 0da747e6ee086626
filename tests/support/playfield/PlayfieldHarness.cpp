/*
 * Keeps one play field of 540 x 960 for the whole process and plays small levels on it through the
 * game's own globals. get() builds it once and on each call puts back what is gone of its art,
 * pools, store and counters. newLevel() ends the old stage, resets and seeds the run, then creates
 * and links the next level; tests move time on with frames(). TestLevel draws its enemies from the
 * harness's fixed ring, and endLevel() parks them again. The run's state lies in ModelLocator and
 * the current stage in PlayFieldLinks, so one level has to end before another is built.
 */
#include "support/playfield/PlayfieldHarness.h"

#include "support/Backends.h"
#include "support/SoftwareFrame.h"
#include "support/TempDir.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/ClassSchedulers.h"
#include "game/view/Game.h"
#include "game/view/game/BonusScore.h"
#include "game/view/game/CoinsCounter.h"
#include "game/view/game/Control.h"
#include "game/view/game/CrystalCounter.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/ScoreCounter.h"
#include "game/view/game/Ship.h"
#include "game/view/game/ShipCounter.h"
#include "game/view/game/bullet/ABullet.h"
#include "game/view/game/bullet/BombExplosion.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/bullet/ShipBomb.h"
#include "game/view/game/item/Coin.h"
#include "game/view/game/item/Crystal.h"
#include "game/view/game/item/Upgrade_Autofire.h"
#include "game/view/game/item/Upgrade_Doubleshot.h"
#include "game/view/game/item/Upgrade_Quadshot.h"
#include "game/view/game/item/Upgrade_Tripleshot.h"
#include "game/view/game/stage/RouteBuilder.h"

#include "engine/animation/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Engine.h"
#include "engine/debug/Screenshot.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/null/NullAudioBackend.h"
#include "engine/null/NullRenderBackend.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/text/TextField.h"

#include "platform/KeyValueStore.h"
#include "platform/Random.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace playfield {

namespace {
float units(double v) {
    return static_cast<float>(ModelLocator::scaleValue(v));
}
} // namespace

// ---- TestEnemy

TestEnemy::TestEnemy() {
    kindWidth = 180;
    objectWidth = units(180);
    objectHeight = units(120);
    auto normal = std::make_shared<engine::Quad>(objectWidth, objectHeight, 0xFF4060);
    addView("normal", normal);
    auto frames = AssetModel::aManager->getTextures("explosion/Explosion");
    // Brings the list to exactly six whatever the art holds: a single placeholder is repeated five
    // times, ten frames are cut to the first six. The explosion thus lasts 6 / 30 = 0.2 s with or
    // without the real art. At least one texture must come back, since front() is what gets
    // repeated.
    while (frames.size() < 6)
        frames.push_back(frames.front());
    frames.resize(6);
    auto explosion = std::make_shared<engine::MovieClip>(frames, 30.f);
    explosion->setLoop(false);
    explosion->setWidth(objectWidth);
    explosion->setHeight(objectHeight);
    addView("explosion", explosion);
    connectExplosion(explosion);
    // Centred in the body: in units the box runs from 40 to 140 of the 180 width and from 10 to
    // 110 of the 120 height, so a bullet can overlap the picture's rim without a hit.
    makeQuadBounds(objectWidth / 2.f - units(50), objectHeight / 2.f - units(50), units(100), units(100));
}

void TestEnemy::attack1_start() {
    using namespace route;
    // Built on the first call and shared by every test enemy from then on, so nothing in the table
    // may belong to one enemy or one level.
    static const RouteTablePtr path = std::make_shared<RouteTable>(RouteTable{
        step("normal", secs(0.05f), dx(20), dy(-20)).noCancel(),
        step("normal", secs(0.1f), dx(100)),
        step("normal", fromDistance(1.5f), none(), offset(whole(heights(8, 12)))),
        step("normal", noTween()).fire(1.f).thenReturn(),
    });
    playRoute(path);
}

// ---- TestLevel

void TestLevel::preinitialize() {
    AStage::preinitialize();
    // The base may have given the level up; no pool or container is built for it then.
    if (abandoned())
        return;
    LEVEL_ID = "Test Level 1";
    ModelLocator::currentBulletPropagation = 0.5;
    enemiesNumber = _members;
    // These pools belong to the process, not to the level: the first level that finds them missing
    // builds them and later ones reuse them.
    if (!AssetModel::IS_BS)
        AssetModel::initializeBSPool(4);
    if (!AssetModel::IS_CRYSTAL)
        AssetModel::initializeCRYSTALPool(10);
    initialize();
}

void TestLevel::initialize() {
    AStage::initialize();
    squadron_1_container = std::make_shared<engine::Sprite>();
    squadron_1_separate_container = std::make_shared<engine::Sprite>();
    wrapperMiddle->addChild(squadron_1_container);
    wrapperMiddle->addChild(squadron_1_separate_container);
}

// Places all members first and then takes the leading ones out, so the survivors keep their
// columns: with five members and a skip of 2, columns 2, 3 and 4 stay where they were. The skipped
// ones are in `built` too, and `built` is not emptied here, so after one reload of a five-member
// level it holds ten entries.
void TestLevel::buildFormation(int skip) {
    for (int i = 0; i < _members; ++i) {
        auto enemy = Harness::get().nextEnemy();
        enemy->unfreezePoint = {static_cast<float>(i) * enemy->objectWidth * 1.2f, 0.f};
        enemy->unfreeze();
        enemy->showState("normal");
        squadron_1_container->addChild(enemy);
        enemiesCollection_squadron_1.push_back(enemy);
        built.push_back(enemy);
    }
    for (int k = 0; k < skip && !enemiesCollection_squadron_1.empty(); ++k) {
        // A copy of the pointer, not a reference into the list: removeEnemy() takes the entry out
        // while the enemy is still in use. The loop reads the front anew each time, so it relies
        // on that removal to get on.
        auto first = enemiesCollection_squadron_1.front();
        first->freeze();
        removeEnemy(first.get());
    }
    squadron_1_container->setX(units(150));
    squadron_1_container->setY(units(600));
    current_squadron_1_state = "normal";
}

void TestLevel::start() {
    AStage::start();
    buildFormation(0);
}

void TestLevel::onReloadStageComplete() {
    AStage::onReloadStageComplete();
    // Only the number of kills carries over, not which enemies fell: if the last two of five were
    // shot, the row comes back without its first two.
    buildFormation(killedEnemiesCount_squadron_1);
}

void TestLevel::stageComplete() {
    AStage::stageComplete();
    // Read after the base call, so a call that leaves the stage incomplete is not counted.
    if (isStageComplete)
        ++completions;
}

void TestLevel::checkForRampage() {
    AStage::checkForRampage();
    // Paid only on an attempt that is not a repeat and took at most 10 seconds; 10 itself still
    // counts.
    if (!repeat && seconds <= 10) {
        ++rampages;
        ModelLocator::score += 100;
        assignRampage(100);
    }
}

// Tests each flying player bullet against the row and books the kills. Both lists are walked from
// the end, and a bullet stops at its first hit, so one lying over two enemies takes only the later
// member.
void TestLevel::checkCollisions() {
    AStage::checkCollisions();
    // Asked after the base call, which may itself have ended collisions for this frame. The bullet
    // loop asks again before each bullet, because a kill can end them too.
    if (!doCollisions || !bulletSpawner)
        return;
    // The level's player-bullet pass, on reused scratch lists (no allocation once warm): the
    // walk goes over copies, so parking may change the live lists.
    _enemies.assign(enemiesCollection_squadron_1.begin(), enemiesCollection_squadron_1.end());
    _boxes.clear();
    // Measured once per pass; _boxes[i] belongs to _enemies[i], and the pairing holds because
    // neither list changes while the live one shrinks.
    for (const auto& enemy : _enemies)
        _boxes.push_back(enemy->quadBounds->getBounds(nullptr));
    _bullets.assign(bulletSpawner->collection.begin(), bulletSpawner->collection.end());
    for (auto b = _bullets.rbegin(); b != _bullets.rend() && doCollisions; ++b) {
        auto* bullet = dynamic_cast<ABullet*>(b->get());
        if (!bullet || bullet->isFreeze)
            continue;
        const engine::Rect bounds = bullet->getBounds(nullptr);
        for (std::size_t i = _enemies.size(); i-- > 0;) {
            auto& enemy = _enemies[i];
            if (enemy->isCollision || !_boxes[i].intersects(bounds))
                continue;
            // The enemy stays in _enemies until the pass ends, so this flag is what keeps a second
            // bullet in the same frame from scoring it again.
            enemy->isCollision = true;
            bullet->freeze();
            enemy->destroy();
            removeEnemy(enemy.get());
            ++killedEnemiesCount_squadron_1;
            ModelLocator::score += 10;
            if (auto counter = PlayFieldLinks::scoreCounter())
                counter->updateValue();
            // Asked only after the enemy has left the row and the count has gone up, so that the
            // last kill is included in the decision.
            if (checkForStageComplete())
                completeAfterKill(2.0);
            break;
        }
    }
    // Clearing keeps the capacity for the next frame but lets go of the shared pointers, so the
    // scratch lists keep no enemy or bullet alive between passes.
    _bullets.clear();
    _enemies.clear();
}

// ---- Harness

struct Harness::Impl {
    // With OSTREVANE_PLAYFIELD_SCREENSHOT set the field draws through SDL's software renderer;
    // else the null backend, whose frames our own painter turns into pictures when asked.
    support::Backends backends =
        support::Backends::make(std::getenv("OSTREVANE_PLAYFIELD_SCREENSHOT") != nullptr);
    // Reads `backends`, so it must stay declared below it. The painter's size is the same 540 x
    // 960 that the constructor and freshRunModel() give ModelLocator.
    std::shared_ptr<engine::RenderBackend> render =
        backends.window ? backends.render : std::make_shared<support::SoftwareFrame>(540, 960);
    std::shared_ptr<engine::NullAudioBackend> audio = backends.audio;
    // Members are destroyed in reverse order, so the display objects below are let go first, then
    // the engine, and the backends it was given last.
    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<engine::Sprite> root;
    std::shared_ptr<Control> control;
    std::shared_ptr<ScoreCounter> score;
    std::shared_ptr<ShipCounter> ships;
    std::shared_ptr<CrystalCounter> crystals;
    std::shared_ptr<CoinsCounter> coins;
    std::vector<std::shared_ptr<TestEnemy>> enemies;
    std::size_t next = 0;
    // Declared before `save`, whose initializer takes its path, and held as long as the harness,
    // as the store is opened there.
    support::TempDir saveFolder{"ostrevane-playfield"};
    fs::path save = saveFolder.path();
    std::shared_ptr<engine::AssetManager> manager;

    /// The world a level of ours stands on. Other tests of the same program run the real game
    /// root, which builds its own art, pools, store and handles and releases them all when it
    /// stops: whatever of ours is missing is put back here.
    void install() {
        if (!AssetModel::aManager)
            AssetModel::aManager = manager;
        if (!SharedObjectModel::isOpen())
            SharedObjectModel::open(save);
        if (!engine::TextField::getBitmapFont("Minecraftia") ||
            !engine::TextField::getBitmapFont("_Minecraftia")) {
            try {
                AssetModel::initializeFontTexture();
                AssetModel::initializeMinecraftiaTexture();
            } catch (const std::exception&) {
                // Without the built-in fonts the texts stay empty; nothing the field's rules need.
            }
        }
        if (AssetModel::pool_getCoin.objects().empty())
            AssetModel::initialize_Coin(100);
        // One pool answers for all four: they are filled together, so an empty double-shot pool is
        // taken to mean that the others are gone as well.
        if (AssetModel::pool_getUpgrade_Doubleshot.objects().empty()) {
            AssetModel::initializeUpgrade_DoubleshotPool(5);
            AssetModel::initializeUpgrade_TripleshotPool(5);
            AssetModel::initializeUpgrade_QuadshotPool(5);
            AssetModel::initializeUpgrade_AutofirePool(5);
        }
        if (!control) { // built once, after the art and the fonts
            control = std::make_shared<Control>();
            score = std::make_shared<ScoreCounter>();
            ships = std::make_shared<ShipCounter>();
            crystals = std::make_shared<CrystalCounter>();
            coins = std::make_shared<CoinsCounter>();
        }
        // Our handles go into the slots that are empty or hold what a finished game root left
        // (off every stage); one a test put there for itself stays.
        forEachSlot([](auto& slot, const auto& ours) {
            if (!slot || (slot != ours && !slot->isOnStage()))
                slot = ours;
        });
        // A counter already on the root is left alone, so repeated installs do not change the
        // drawing order. The control is not in this list; newLevel() adds it above the level.
        for (const auto& c :
             std::initializer_list<std::shared_ptr<engine::DisplayObject>>{ships, crystals, score, coins})
            if (c->parent() != root.get())
                root->addChild(c);
    }
    /// A level of ours plays on our saved store: another test's holds its own scheme and cards.
    void useOurStore() {
        // Stricter than install(), which accepts any open store: here the store's file must lie in
        // our folder. When it does, the store stays open as it is and what a test saved remains.
        if (!SharedObjectModel::isOpen() || SharedObjectModel::store().filePath().parent_path() != save)
            SharedObjectModel::open(save);
    }
    /// Takes our handles off the game root's slots at the end of every test, so that a game
    /// root started by a later test builds its own controls and counters rather than taking
    /// ours (and releasing them at its end).
    void uninstall() {
        // Only the slots are emptied. The members of this struct still own the objects, and the
        // next get() puts the same ones back.
        forEachSlot([](auto& slot, const auto& ours) {
            if (slot == ours)
                slot = nullptr;
        });
    }
    /// Runs `f(slot, ours)` for each of the game root's slots the harness fills.
    template <class F> void forEachSlot(F f) {
        f(Game::CONTROL, control);
        f(Game::SCORE_COUNTER, score);
        f(Game::SHIPS_COUNTER, ships);
        f(Game::CRYSTALS_COUNTER, crystals);
        f(Game::COINS_COUNTER, coins);
    }
};

namespace {
// Lets leaveSlots() see whether a harness exists; asking get() instead would build one.
Harness* s_built = nullptr;
}

// Nothing run by the constructor may call get(), since the static is still being built then.
// TestLevel::buildFormation() does call it, so no level can be started from the constructor.
Harness& Harness::get() {
    static Harness h;
    s_built = &h;
    h._impl->install(); // a game root of another test may have released part of our world
    return h;
}

void Harness::leaveSlots() {
    if (s_built)
        s_built->_impl->uninstall();
}

const fs::path& Harness::saveFolder() {
    return get()._impl->save;
}

// The order matters: TestEnemy computes its sizes and fetches its textures as it is constructed,
// so the scale must be set and the asset manager published in AssetModel before the enemies are
// made.
Harness::Harness() : _impl(std::make_shared<Impl>()) {
    auto& d = *_impl;
    d.engine = std::make_unique<engine::Engine>(d.render, d.audio);
    ModelLocator::resetAll();
    ModelLocator::calculateScaleRatio(540, 960);
    ModelLocator::calculateLandscapeDimensions(540, 960);
    const fs::path install = OSTREVANE_INSTALL_DIR;
    d.manager =
        std::make_shared<engine::AssetManager>(d.render, d.audio, 1.f, install, d.engine->frameTasks());
    // Lets the field stand without the generated art, as when the install folder is absent and
    // nothing is queued below.
    d.manager->setMissingNames(engine::AssetManager::MissingNames::Placeholder);
    AssetModel::aManager = d.manager;
    if (fs::is_directory(install / "textures-global" / "1x")) {
        d.manager->enqueue("textures-global/1x");
        if (fs::is_directory(install / "audio"))
            d.manager->enqueue("audio");
        bool done = false;
        d.manager->loadQueue([&](double r) { done = r >= 1.0; });
        // No frame is running yet, so the engine's tasks are turned by hand until the loader
        // reports 1.0, for 1000 rounds at most.
        for (int i = 0; i < 1000 && !done; ++i)
            d.engine->frameTasks().run();
    }
    d.root = std::make_shared<engine::Sprite>();
    d.engine->setRoot(d.root);
    d.engine->start();
    for (int i = 0; i < 80; ++i) {
        auto enemy = std::make_shared<TestEnemy>();
        enemy->freeze();
        d.enemies.push_back(enemy);
    }
    d.install();
}

engine::Engine& Harness::engine() {
    return *_impl->engine;
}
std::shared_ptr<Control> Harness::control() {
    return _impl->control;
}

std::shared_ptr<TestEnemy> Harness::nextEnemy() {
    auto& d = *_impl;
    // A ring: the 81st call hands out the first enemy again, even if it still flies. The position
    // is not reset between levels, so a new level usually starts with other members, and `fired`
    // goes on from an enemy's earlier use.
    auto enemy = d.enemies[d.next % d.enemies.size()];
    ++d.next;
    return enemy;
}

// The stage is disposed while it is still the linked one, so its cleanup can reach it through
// PlayFieldLinks. The enemies outlive the level, so the whole ring is parked, including those a
// test took by itself. Also works with no current stage.
void Harness::endLevel() {
    if (auto stage = PlayFieldLinks::stage())
        stage->garbage();
    PlayFieldLinks::setStage(nullptr);
    ClassSchedulers::releaseAll();
    for (auto& enemy : _impl->enemies)
        enemy->freeze();
}

void Harness::freshRunModel() {
    ModelLocator::resetAll();
    ModelLocator::calculateScaleRatio(540, 960);
    ModelLocator::calculateLandscapeDimensions(540, 960);
    ModelLocator::lives = 3;
}

void Harness::freshRun(std::uint64_t seed, bool warmPools) {
    freshRunModel();
    ModelLocator::currentBullet = ModelLocator::SHIP_BULLET;
    ModelLocator::isPlaying = true;
    // The ship stands for the pools being built. A one-member level is created and thrown away
    // unstarted, and endLevel() clears what it left behind. This has to come before the two lines
    // below, or its calls would be counted and its draws would shift the seeded sequence.
    if (warmPools && !AssetModel::ship) {
        if (auto warm = AStage::create<TestLevel>(1))
            warm->garbage();
        endLevel();
    }
    PlayFieldLinks::calls() = {};
    platform::Random::game().seed(seed);
    auto& control = *_impl->control;
    control.resetGear();
    control.reload();
    control.setTouchable(true);
}

// The old stage goes first, while the model it ran on is intact, and the seed is set before
// create(), so that building the level already draws from the fixed sequence. With `start` false a
// test can adjust the level and call start() itself.
std::shared_ptr<TestLevel> Harness::newLevel(int members, bool start) {
    endLevel();
    auto& d = *_impl;
    d.install();
    d.useOurStore();
    freshRun(1234);
    d.control->updateAfterOptionControlChange();
    auto level = AStage::create<TestLevel>(members);
    // Nothing is linked in this case: endLevel() has already emptied the current stage.
    if (!level)
        return nullptr;
    PlayFieldLinks::setStage(level);
    // Index 0 puts the level beneath the counters on the root; the control is added last and lies
    // over everything.
    d.root->addChildAt(level, 0);
    d.root->addChild(d.control);
    if (start)
        level->start();
    return level;
}

void Harness::screenshot(const std::string& file) {
    engine().render();
    engine::saveScreenshot(*_impl->render, file);
}

// Renders without advancing, so two calls in a row show the same moment of play.
engine::PixelImage Harness::picture() {
    engine().render();
    engine::PixelImage image;
    if (!_impl->render->readPixels(image.rgba, image.width, image.height))
        throw std::logic_error("the play field's backend keeps no pixels");
    return image;
}

std::uint32_t Harness::background() {
    return engine().stage().color();
}

void Harness::savePicture(const engine::PixelImage& image, const std::string& name) {
    fs::path folder;
    if (const char* file = std::getenv("OSTREVANE_PLAYFIELD_SCREENSHOT"))
        folder = fs::path(file).parent_path();
    else if (const char* dir = std::getenv("OSTREVANE_SCREENSHOTS"))
        folder = dir;
    else
        return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    image.savePng(folder / (name + ".png"));
}

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i)
        engine().advanceFrame();
}

bool Harness::loseShip(AStage& level) {
    level.isShieldActive = false;
    level.cancelStageComplete();
    level.ship->isCollision = true;
    // Taken before onShipHit(), so that the level reacts to the lives left after the loss.
    --ModelLocator::lives;
    level.onShipHit();
    for (int i = 0; i < 600 && !level.repeat; ++i)
        frames(1);
    return level.repeat;
}

// Each event gets a frame of its own, so the press is handled before the release arrives. Both
// carry finger id 1, which makes them one touch, with no move in between.
void Harness::touch(engine::Point from, engine::Point to) {
    engine().queueTouch(1, engine::TouchPhase::Began, from.x, from.y);
    frames(1);
    engine().queueTouch(1, engine::TouchPhase::Ended, to.x, to.y);
    frames(1);
}

} // namespace playfield
