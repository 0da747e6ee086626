// The stage loop and lifecycle: creation, start, the frame step, the clock, completion, game
// over, parking everything and teardown.
#include "game/view/game/stage/AStage.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/ClassSchedulers.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"
#include "game/view/game/Control.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/Ship.h"
#include "game/view/game/ShipCounter.h"
#include "game/view/game/bullet/BombExplosion.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/bullet/ShipBomb.h"
#include "game/view/game/bullet/ShipBullet.h"
#include "game/view/game/bullet/ShipBullet_double.h"
#include "game/view/game/bullet/ShipBullet_jackpot.h"
#include "game/view/game/bullet/ShipBullet_jackpot_double.h"
#include "game/view/game/bullet/ShipBullet_jackpot_triple_left.h"
#include "game/view/game/bullet/ShipBullet_jackpot_triple_right.h"
#include "game/view/game/bullet/ShipBullet_super_weapon.h"
#include "game/view/game/bullet/ShipBullet_super_weapon_double.h"
#include "game/view/game/bullet/ShipBullet_super_weapon_triple_left.h"
#include "game/view/game/bullet/ShipBullet_super_weapon_triple_right.h"
#include "game/view/game/bullet/ShipBullet_triple_left.h"
#include "game/view/game/bullet/ShipBullet_triple_right.h"
#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/stage/CoinsSpawner.h"
#include "game/view/game/stage/CrystalSpawner.h"
#include "game/view/game/stage/UpgradesSpawner.h"

#include "engine/animation/DelayedCall.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Timer.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/audio/SoundChannel.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"
#include "engine/tweening/TweenEngine.h"
#include "platform/GamesService.h"

#include <algorithm>

// The stage schedulers are declared with what the pieces in play see of a level, and made here,
// with the level's base, so that they keep their place in the class-wide list.
const std::shared_ptr<engine::Juggler> PlayStage::STAGE_JUGGLER =
    ClassSchedulers::make("AStage::STAGE_JUGGLER");
// These schedulers are static and outlive each stage, so whatever a level left in them would run
// on in the next one; stageComplete and garbage purge all three.
const std::shared_ptr<engine::Juggler> PlayStage::ENEMIES_JUGGLER =
    ClassSchedulers::make("AStage::ENEMIES_JUGGLER");
const std::shared_ptr<engine::Juggler> PlayStage::BULLETS_JUGGLER =
    ClassSchedulers::make("AStage::BULLETS_JUGGLER");

AStage::AStage() : am(AssetModel::getInstance()), model(ModelLocator::getInstance()) {}

AStage::~AStage() = default;

// Works only once a shared_ptr owns the stage, so it must not be called from the constructor.
std::shared_ptr<AStage> AStage::self() {
    return std::static_pointer_cast<AStage>(shared_from_this());
}

// Returns true when the ship and the pools exist and initialize may follow. With the run already
// over, the stage is torn down here; with no lives left, preinitialize has called gameOver and
// marked the stage abandoned.
bool AStage::prepare() {
    if (ModelLocator::isGameOver) {
        _abandoned = true;
        garbage();
        return false;
    }
    preinitialize();
    if (_abandoned)
        return false;
    return true;
}

// Any number other than 2 or 3 selects the first squadron. The result is a reference, so changes
// reach the stage's own list; squadronKills follows the same mapping.
AStage::EnemyList& AStage::squadronList(int squadron) {
    return squadron == 2   ? enemiesCollection_squadron_2
           : squadron == 3 ? enemiesCollection_squadron_3
                           : enemiesCollection_squadron_1;
}

int& AStage::squadronKills(int squadron) {
    return squadron == 2   ? killedEnemiesCount_squadron_2
           : squadron == 3 ? killedEnemiesCount_squadron_3
                           : killedEnemiesCount_squadron_1;
}

// ---- Step 1: preparation

void AStage::preinitialize() {
    // Only an arrival from the space map grants the ship's starting gear; otherwise the flags and
    // the bullet stay as the run left them. Without a control the flags are still set, but no gear
    // is added.
    if (ModelLocator::fromSpaceMap) {
        auto control = PlayFieldLinks::control();
        const std::string ship = SharedObjectModel::get_current_ship();
        const bool super = SharedObjectModel::is_super_weapon_after_update();
        auto addGear = [&](const std::string& gear) {
            if (control) {
                // A gear already running (an endless continue) is removed first, so only the
                // newest countdown is alive.
                control->removeGear(gear);
                control->addGear(gear);
            }
        };
        if (ship == Ship::SHIP_1) {
            ModelLocator::upgrade_AUTOFIRE = true;
            addGear("AUTOFIRE");
            ModelLocator::currentBullet =
                super ? ModelLocator::SHIP_BULLET_SUPER_WEAPON : ModelLocator::SHIP_BULLET;
        } else if (ship == Ship::SHIP_2) {
            ModelLocator::upgrade_DOUBLEFIRE = true;
            ModelLocator::currentBullet =
                super ? ModelLocator::SHIP_BULLET_SUPER_WEAPON_DOUBLE : ModelLocator::SHIP_BULLET_DOUBLE;
            addGear("DOUBLE FIRE");
        } else {
            // Any ship other than the first two lands here and gets autofire as well as triple
            // fire.
            ModelLocator::upgrade_AUTOFIRE = true;
            addGear("AUTOFIRE");
            ModelLocator::upgrade_TRIPLEFIRE = true;
            ModelLocator::currentBullet =
                super ? ModelLocator::SHIP_BULLET_SUPER_WEAPON_TRIPLE : ModelLocator::SHIP_BULLET_TRIPLE;
            addGear("TRIPLE FIRE");
        }
    }
    // _abandoned has to be set for prepare to return false, since gameOver by itself does not tell
    // the caller to stop.
    if (ModelLocator::lives <= 0) {
        _abandoned = true;
        gameOver();
        return;
    }
    // The ship stands for the whole set: it and the pools are made together once and kept in
    // AssetModel, so later levels skip the block.
    if (!AssetModel::ship) {
        AssetModel::initializeShip();
        AssetModel::initializeBulletType01Pool(20);
        AssetModel::initializeShipBullet_double(20);
        AssetModel::initializeShipBullet_triple_left(20);
        AssetModel::initializeShipBullet_triple_right(20);
        AssetModel::initialize_ShipBomb(5);
        AssetModel::initialize_BombExplosion(15);
        AssetModel::initialize_ShipBullet_super_weapon_Pool(20);
        AssetModel::initialize_ShipBullet_super_weapon_double_Pool(20);
        AssetModel::initialize_ShipBullet_super_weapon_triple_left_Pool(20);
        AssetModel::initialize_ShipBullet_super_weapon_triple_right_Pool(20);
        AssetModel::initialize_ShipBullet_jackpot_Pool(20);
        AssetModel::initialize_ShipBullet_jackpot_double_Pool(20);
        AssetModel::initialize_ShipBullet_jackpot_triple_left_Pool(20);
        AssetModel::initialize_ShipBullet_jackpot_triple_right_Pool(20);
    }
}

// ---- Step 2: initialize

void AStage::reservePlayRoom() {
    // The schedulers' lists and the pooled blocks of the tweens and calls play makes per event
    // (shots, pickups, popups, attack timings), taken with the level like the layers' room.
    for (const auto& juggler : {STAGE_JUGGLER, ENEMIES_JUGGLER, BULLETS_JUGGLER})
        juggler->reserve(2 * kPlayRoom);
    // Without a current engine only the stage's schedulers and the shared pools get their room.
    if (auto* e = engine::Engine::current()) {
        e->juggler().reserve(kPlayRoom);
        e->tweens().reserve(kPlayRoom);
    }
    engine::reserveTweens(kPlayRoom);
    engine::reserveDelayedCalls(kPlayRoom);
    // The first score past 100 listens once for the board's answer; a best, an achievement,
    // a count or a flag may be written for the first time into the save, and chests awarded.
    if (platform::GamesService* gs = PlayFieldLinks::gamesService()) {
        gs->scoreSubmitted.reserve(2);
        gs->reserveStoreKeys();
    }
    // The save is touched only while it is open.
    if (SharedObjectModel::isOpen())
        SharedObjectModel::reserveForPlay();
}

void AStage::initialize() {
    // One tick every 1000 ms, so onGameTimerTick counts whole seconds.
    _gameTimer = std::make_shared<engine::Timer>(1000.0);
    // The stage holds the timer and the explosion clip, so their callbacks hold the stage weakly;
    // a strong pointer would form a cycle that keeps it from being freed.
    std::weak_ptr<AStage> weakSelf = self();
    _gameTimer->setOnTick([weakSelf] {
        if (auto stage = weakSelf.lock())
            stage->onGameTimerTick(nullptr);
    });
    wrapperBottom = std::make_shared<engine::Sprite>();
    wrapperMiddle = std::make_shared<engine::Sprite>();
    wrapperTop = std::make_shared<engine::Sprite>();
    // The order of these calls sets the depth: later layers are drawn over earlier ones, so the
    // ship and its explosion on the top layer cover what the spawners put on the middle one.
    addChild(wrapperBottom);
    addChild(wrapperMiddle);
    addChild(wrapperTop);
    // Room for what play brings onto the layers and into the lists (shots, enemies, pickups,
    // popups), taken with the level: the first crowded seconds allocate nothing for it.
    for (const auto& layer : {wrapperBottom, wrapperMiddle, wrapperTop})
        layer->reserveChildren(kPlayRoom);
    for (EnemyList* list : {&enemiesCollection_squadron_1, &enemiesCollection_squadron_2,
                            &enemiesCollection_squadron_3, &_membersRoom, &_walkRoom})
        list->reserve(kPlayRoom);
    _bulletsRoom.reserve(kPlayRoom);
    reservePlayRoom();

    // The one ship shared through AssetModel, not a copy, which is why teardown freezes and
    // detaches it instead of freeing it.
    ship = AssetModel::ship;
    _shipExplosion =
        std::make_shared<engine::MovieClip>(am.aManager->getTextures("explosion/Explosion"), 30.f);
    _shipExplosion->setLoop(false);
    MathUtils::scaleProportionalByHeight(*_shipExplosion, ModelLocator::scaleValue(800));
    _shipExplosion->setVisible(false);
    // Besides being hidden, the clip is parked far off the screen until it is needed.
    _shipExplosion->setX(toPx(-5000));
    _shipExplosion->setY(toPx(-5000));
    _shipExplosion->addEventListener(
        engine::Event::COMPLETE,
        [weakSelf](engine::Event&) {
            if (auto stage = weakSelf.lock())
                stage->onShipExplosionComplete();
        },
        weakSelf);

    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    const float H = static_cast<float>(ModelLocator::landscapeHeight);
    // The width is asked for the saved ship's look, because that look is not applied until
    // showShipLook runs in start.
    const float lookWidth = ship->lookWidth(SharedObjectModel::get_current_ship());
    const bool tilt = SharedObjectModel::getOptionControl() == ModelLocator::CONTROL_TILT;
    // Centres the ship by its left edge: with W 1080 and a look 200 wide, x is 540 - 100 = 440.
    // Tilt control puts it 100 units lower than the other controls.
    shipSpawnPoint = {W / 2.f - lookWidth / 2.f, H - toPx(tilt ? 400 : 500)};
    ship->unfreezePoint = shipSpawnPoint;
    wrapperTop->addChild(_shipExplosion); // the ship itself comes in with `start`

    // Made ready here but not placed on a layer; advanceTime keeps it over the ship while the
    // shield is active.
    _shipShield = std::make_shared<engine::Image>(am.aManager->getTexture("shield-ip-1"));
    _shipShield->setWidth(toPx(250));
    _shipShield->setHeight(toPx(250));
    _shipShield->setTouchable(false);

    buildHud();

    bulletSpawner = std::make_shared<BulletSpawner>(wrapperMiddle);
    crystalSpawner = std::make_shared<CrystalSpawner>(wrapperMiddle);
    upgradesSpawner = std::make_shared<UpgradesSpawner>(wrapperMiddle);
    coinsSpawner = std::make_shared<CoinsSpawner>(wrapperMiddle);

    if (auto counter = PlayFieldLinks::shipsCounter())
        counter->updateValue();
    shipBounds = ship->getBounds(nullptr);
    // Cleared only now because preinitialize, the step before, still reads fromSpaceMap. Left set,
    // it would grant the starting gear again at the next level.
    ModelLocator::fromShop = false;
    ModelLocator::fromSpaceMap = false;
}

// ---- Step 3: start

void AStage::showShipLook() {
    const std::string saved = SharedObjectModel::get_current_ship();
    // The point is set before unfreeze so that a ship parked by an earlier level comes back at
    // this level's spawn place.
    ship->unfreezePoint = shipSpawnPoint;
    ship->unfreeze();
    wrapperTop->addChild(ship);
    // Any name other than the first two shows the third look, in line with the gear choice in
    // preinitialize.
    ship->showState(saved == Ship::SHIP_1 ? "ship-1" : saved == Ship::SHIP_2 ? "ship-2" : "ship-3");
}

// Writes isAutofire in both cases, so the stage begins with what the upgrade flag says.
void AStage::startAutofireFromUpgrade() {
    if (ModelLocator::upgrade_AUTOFIRE) {
        isAutofire = true;
        if (auto control = PlayFieldLinks::control())
            control->autofire();
    } else {
        isAutofire = false;
    }
}

void AStage::start() {
    // Nothing in the three schedulers moves until they are in the root juggler, so tweens, calls
    // and the clock of the level all begin with this step.
    if (auto* r = rootJuggler()) {
        r->add(STAGE_JUGGLER);
        r->add(ENEMIES_JUGGLER);
        r->add(BULLETS_JUGGLER);
        // This pointer shares ownership with the stage while pointing at its Animatable base, so
        // whoever keeps it also keeps the stage alive. stageComplete and garbage take the stage
        // out of the juggler again.
        r->add(std::shared_ptr<engine::Animatable>(self(), static_cast<engine::Animatable*>(this)));
    }
    _started = true;
    // The clock runs inside the stage scheduler, so it stands still whenever that scheduler is not
    // advanced.
    STAGE_JUGGLER->add(_gameTimer);
    _gameTimer->start();
    showShipLook();
    startAutofireFromUpgrade();
    if (auto control = PlayFieldLinks::control())
        control->resumeGearDelays();
}

// ---- Step 4: the frame

void AStage::advanceTime(double /*time*/) {
    // stageComplete turns this off before it parks the field, so no hit is tested against parked
    // objects.
    if (doCollisions)
        checkCollisions();
    if (isShieldActive && ship) {
        // The shield is no child of the ship, so its place is copied each frame, shifted 67 units
        // left and 50 up.
        _shipShield->setX(ship->x() - toPx(67));
        _shipShield->setY(ship->y() - toPx(50));
    }
    if (isGameOver && !_gameOverPending) {
        // One call 2 s after the first frame that sees the mark.
        _gameOverPending = true;
        // With lives left, the mark ends the level as completed; only without them does the run
        // end. Both ways wait 2 s, and _gameOverPending keeps later frames from scheduling again.
        if (ModelLocator::lives > 0) {
            scheduleStageComplete(2.0);
            isAutofire = false;
        } else if (!gameOverExecuted) {
            scheduleGameOver(2.0);
        }
    }
    // Keeps the ship inside the field under joystick control: with a field of 1080 and a ship 200
    // wide, maxX is 880, so an x of 900 becomes 880. The tweens go first, or the next step of one
    // would push the ship out again.
    if (ship && SharedObjectModel::getOptionControl() == ModelLocator::CONTROL_JOYSTICK) {
        const float maxX = static_cast<float>(ModelLocator::landscapeWidth) - ship->width();
        if (ship->x() <= 0.f) {
            STAGE_JUGGLER->removeTweens(ship.get());
            ship->setX(0.f);
        } else if (ship->x() >= maxX) {
            STAGE_JUGGLER->removeTweens(ship.get());
            ship->setX(maxX);
        }
    }
}

// The call sits in the stage scheduler, so purging that scheduler drops it, and the weak pointer
// makes it do nothing if the stage is already gone.
void AStage::scheduleGameOver(double delay) {
    std::weak_ptr<AStage> weakSelf = self();
    STAGE_JUGGLER->delayCall(
        [weakSelf] {
            if (auto stage = weakSelf.lock())
                stage->gameOver();
        },
        delay, weakSelf, "gameOver");
}

// ---- Step 5: the clock

void AStage::onGameTimerTick(engine::Event* /*event*/) {
    ++seconds;
    if (ModelLocator::isJackpot) {
        // The display is refreshed before the limit is tested, so the last second is shown before
        // the jackpot ends.
        ++ModelLocator::jackpot_seconds;
        updateJackpotHud();
        if (ModelLocator::jackpot_seconds >= JACKPOT_TIME)
            jackpot_complete();
    }
    // Handles the last member of the first squadron when it has left the field to the right. With
    // a width of 1000 px and 200 units making 100 px, it must be past x = 1100, well out of sight.
    if (squadron_1_container && squadron_1_container->numChildren() == 1) {
        auto enemy = std::dynamic_pointer_cast<AEnemy>(squadron_1_container->getChildAt(0));
        const float limit = static_cast<float>(ModelLocator::landscapeWidth) + toPx(200);
        // Only a live member counts: one already exploding, or no longer in the squadron's
        // collection, is not destroyed and counted a second time.
        const bool live = enemy && !enemy->isCollision &&
                          std::find(enemiesCollection_squadron_1.begin(), enemiesCollection_squadron_1.end(),
                                    enemy) != enemiesCollection_squadron_1.end();
        if (live && enemy->localToGlobal({0.f, 0.f}).x > limit) {
            // The mark comes before destroy so that the live test above fails for this enemy at
            // any later tick.
            enemy->isCollision = true;
            enemy->destroy();
            removeEnemy(enemy.get());
            // An enemy that flew away counts as killed; otherwise the sum could never reach
            // enemiesNumber and the level would not end.
            ++killedEnemiesCount_squadron_1;
            if (checkForStageComplete())
                completeAfterKill(2.0);
        }
    }
}

// ---- Step 6: completion

bool AStage::checkForStageComplete() const {
    // At least: a count that overshoots (a kill counted twice) still completes the level.
    return killedEnemiesCount_squadron_1 + killedEnemiesCount_squadron_2 + killedEnemiesCount_squadron_3 >=
           enemiesNumber;
}

// The common ending for a kill that fills the count: the rampage check comes first, then autofire
// stops, and the delay leaves time before the field is parked.
void AStage::completeAfterKill(double delay) {
    checkForRampage();
    isAutofire = false;
    scheduleStageComplete(delay);
}

// Does not look for a call already waiting, so several can be pending; the first to run cancels
// the others in stageComplete.
void AStage::scheduleStageComplete(double delay) {
    std::weak_ptr<AStage> weakSelf = self();
    STAGE_JUGGLER->delayCall(
        [weakSelf] {
            if (auto stage = weakSelf.lock())
                stage->stageComplete();
        },
        delay, weakSelf, "stageComplete");
}

// Matches by owner and name, so a pending "gameOver" call of the same stage stays in place.
void AStage::cancelStageComplete() {
    STAGE_JUGGLER->removeDelayedCalls(this, "stageComplete");
}

void AStage::stageComplete() {
    cancelStageComplete();
    // Crystals and coins still in play put the ending off, and the test repeats each second: after
    // a last kill at 0 s it runs at 2 s, then at 3, 4 and so on until both collections are empty.
    // Upgrades do not hold the level up.
    const bool pickupsLeft = (crystalSpawner && !crystalSpawner->collection.empty()) ||
                             (coinsSpawner && !coinsSpawner->collection.empty());
    if (pickupsLeft) {
        isStageComplete = false;
        scheduleStageComplete(1.0);
        return;
    }
    doCollisions = false;
    if (_gameTimer) {
        _gameTimer->stop();
        _gameTimer->clearOnTick();
    }
    seconds = 0;
    freezeAllEnemies();
    freezeAllBullets();
    freezeAllItems();
    // The freeze calls have purged two of these already; this pass also drops what was scheduled
    // while objects were being parked. Purging the stage scheduler removes a waiting "gameOver"
    // call too.
    ENEMIES_JUGGLER->purge();
    BULLETS_JUGGLER->purge();
    STAGE_JUGGLER->purge();
    if (auto* r = rootJuggler()) {
        r->remove(STAGE_JUGGLER.get());
        r->remove(ENEMIES_JUGGLER.get());
        r->remove(BULLETS_JUGGLER.get());
        r->remove(static_cast<engine::Animatable*>(this));
    }
    // Set last, so whoever sees it finds the field parked and the schedulers emptied and detached.
    isStageComplete = true;
}

// ---- Step 7: game over

void AStage::gameOver() {
    // Reached from preinitialize and from the delayed call; the guard lets the state change happen
    // once per stage.
    if (gameOverExecuted)
        return;
    // prepare reads this flag, so a stage prepared while it is set is torn down instead of played.
    ModelLocator::isGameOver = true;
    if (_jackpot_loop_sound)
        _jackpot_loop_sound->stop();
    gameOverExecuted = true;
    if (auto counter = PlayFieldLinks::shipsCounter())
        counter->updateValue();
    // One of the two flags is set and the other cleared, so a value from an earlier run cannot
    // linger.
    ModelLocator::updateFromCampaign = !isEndless;
    ModelLocator::updateFromEndless = isEndless;
    // Comes after the flags above so that they are in place when the state changes.
    PlayFieldLinks::setState(ModelLocator::APP_STATE_GAME_OVER);
}

// ---- Step 8: parking everything

namespace {

// Parks every object of a collection. The entries are moved out first, because freeze may itself
// remove objects from the collection, which would upset a walk over the original.
template <class List> void parkAll(List& list, bool forcePierce) {
    // Every park may take more than one entry out of the list: always take the last one left.
    List walked = std::move(list);
    // A moved-from container has no guaranteed content, so it is emptied explicitly before freeze
    // can look at it.
    list = List{};
    while (!walked.empty()) {
        // The copied pointer keeps the object alive once its entry is popped.
        auto object = walked.back();
        walked.pop_back();
        if (forcePierce && object->isSuperWeapon)
            object->hitCount = 1; // a piercing bullet parked with the field is parked for good
        object->freeze();
    }
    // The list keeps its room for the next formation (nothing parked came back into it).
    if (list.empty())
        list = std::move(walked);
}

} // namespace

// The purge comes first so that no tween or delayed call acts on an enemy after it is parked;
// freezeAllBullets keeps the same order.
void AStage::freezeAllEnemies() {
    ENEMIES_JUGGLER->purge();
    parkAll(enemiesCollection_squadron_1, false);
    parkAll(enemiesCollection_squadron_2, false);
    parkAll(enemiesCollection_squadron_3, false);
}

void AStage::freezeAllBullets() {
    BULLETS_JUGGLER->purge();
    if (bulletSpawner)
        parkAll(bulletSpawner->collection, true);
}

void AStage::freezeAllItems() {
    // The casts give the three spawner types one common base to loop over; a spawner not yet made
    // is skipped.
    for (ASpawner* spawner :
         {static_cast<ASpawner*>(crystalSpawner.get()), static_cast<ASpawner*>(upgradesSpawner.get()),
          static_cast<ASpawner*>(coinsSpawner.get())}) {
        if (spawner)
            parkAll(spawner->collection, false);
    }
}

// ---- Step 9: teardown

void AStage::garbage() {
    // Can run at any stage of life, even from prepare before initialize has made anything, so each
    // member is tested before use and reset where the stage owns it.
    if (_gameTimer) {
        _gameTimer->stop();
        _gameTimer->clearOnTick();
        STAGE_JUGGLER->remove(_gameTimer.get());
        _gameTimer.reset();
    }
    if (ship)
        ship->freeze();
    if (_jackpot_loop_sound)
        _jackpot_loop_sound->stop();
    for (auto* spawner :
         {static_cast<ASpawner*>(bulletSpawner.get()), static_cast<ASpawner*>(crystalSpawner.get()),
          static_cast<ASpawner*>(upgradesSpawner.get()), static_cast<ASpawner*>(coinsSpawner.get())}) {
        if (spawner)
            spawner->garbage();
    }
    if (_shield)
        _shield->removeFromParent();
    // The loop takes addresses of the members, so the reset below empties the stage's own pointers
    // and not copies.
    for (auto* container :
         {&squadron_1_container, &squadron_2_container, &squadron_3_container, &squadron_1_separate_container,
          &squadron_2_separate_container, &squadron_3_separate_container}) {
        if (*container) {
            (*container)->removeChildren(); // pooled members are only detached
            (*container)->removeFromParent(true);
            container->reset();
        }
    }
    // Clearing only drops the stage's references to the enemies.
    enemiesCollection_squadron_1.clear();
    enemiesCollection_squadron_2.clear();
    enemiesCollection_squadron_3.clear();
    for (auto* layer : {&wrapperTop, &wrapperMiddle, &wrapperBottom}) {
        if (*layer) {
            // Pooled objects are detached, the stage's own nodes freed.
            for (int i = (*layer)->numChildren(); i-- > 0;) {
                auto child = (*layer)->getChildAt(i);
                // A pooled object is used again by later levels, so it is removed without being
                // disposed. Walking from the last index down keeps the remaining indexes valid as
                // children go.
                const bool pooled = dynamic_cast<PoolObject*>(child.get()) != nullptr;
                (*layer)->removeChildAt(i, !pooled);
            }
            (*layer)->removeFromParent(true);
            layer->reset();
        }
    }
    // Follows the detaching, so anything scheduled during the steps above is dropped as well.
    STAGE_JUGGLER->purge();
    ENEMIES_JUGGLER->purge();
    BULLETS_JUGGLER->purge();
    // The pool does not exist yet if the stage is torn down before the first level has made it.
    if (AssetModel::pool_getBombExplosion.built())
        AssetModel::freeze_bombs_explosions();
    // This flag is static, so a bomb still in flight would otherwise appear to be flying in the
    // next level.
    ModelLocator::isFlyingBomb = false;
    if (_flyingBomb) {
        _flyingBomb->freeze();
        _flyingBomb.reset();
    }
    if (auto* r = rootJuggler()) {
        // Takes back the pointer handed over in start, so the root juggler no longer calls
        // advanceTime on this stage.
        r->remove(static_cast<engine::Animatable*>(this));
        r->remove(STAGE_JUGGLER.get());
        r->remove(ENEMIES_JUGGLER.get());
        r->remove(BULLETS_JUGGLER.get());
    }
    // Comes last because the parent may hold one of the final references to the stage; no member
    // is used after it.
    removeFromParent();
}
