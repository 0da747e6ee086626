// The ship's side of a level: the base collision pass (rams and pickups), the loss of a ship,
// the restart two seconds after its explosion, and the squadron bookkeeping.
#include "game/util/BackwardWalk.h"
#include "game/util/ViewKit.h"
#include "game/view/game/stage/AStage.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/SharedObjectModel.h"
#include "game/util/MathUtils.h"
#include "game/view/game/CoinsCounter.h"
#include "game/view/game/Control.h"
#include "game/view/game/CrystalCounter.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/ScoreCounter.h"
#include "game/view/game/Ship.h"
#include "game/view/game/ShipCounter.h"
#include "game/view/game/WeaponLadder.h"
#include "game/view/game/bullet/BombExplosion.h"
#include "game/view/game/bullet/ShipBomb.h"
#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/stage/CoinsSpawner.h"
#include "game/view/game/stage/CrystalSpawner.h"
#include "game/view/game/stage/ListSnapshot.h"
#include "game/view/game/stage/UpgradesSpawner.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Timer.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"

#include <cmath>

namespace {

/// The hit box of a pooled object in stage coordinates (its whole bounds when it has none).
engine::Rect hitBox(const PoolObject& object) {
    // Both branches measure in the same space, so objects under different parents can be compared
    // directly.
    if (object.quadBounds)
        return object.quadBounds->getBounds(nullptr);
    return object.getBounds(nullptr);
}

/// Parks every enemy still attached to `container`, in a squadron or not: one killed just before
/// the ship was lost still plays its explosion, which the purge of the enemies scheduler never
/// lets end, and would otherwise keep its hit mark into the next formation.
void parkAttached(engine::Sprite* container) {
    if (!container)
        return;
    // Walks from the last child down and tests the index again on each turn, so the loop stays in
    // range if freeze() takes one or more children out of the container.
    for (int i = container->numChildren(); i-- > 0;) {
        if (i >= container->numChildren())
            continue;
        if (auto enemy = std::dynamic_pointer_cast<AEnemy>(container->getChildAt(i)))
            enemy->freeze();
    }
}

} // namespace

// ---- Step 1: the base collision pass

void AStage::checkCollisions() {
    if (!ship)
        return;
    // Taken once and used by the whole pass. When a ram costs the ship in this pass,
    // collectPickups still works with the box from before the loss, so a pickup touched in that
    // same frame is collected.
    shipBounds = ship->getBounds(nullptr);
    // doCollisions is read again before squadron 2 because a ram by squadron 1 may have just
    // cleared it through onShipHit; without that test a second squadron could act on a ship
    // already lost.
    ramsBy(enemiesCollection_squadron_1, true);
    if (doCollisions && !enemiesCollection_squadron_2.empty())
        ramsBy(enemiesCollection_squadron_2, false);
    collectPickups();
}

// Tests one squadron against the ship from its last member to its first. Each contact is settled
// by the first defence that applies: the force field, then the armour, then a life. The force
// field leaves the armour unspent and covers every contact of the pass, while armour covers one:
// if two enemies touch an armoured ship in the same pass, the first takes the armour and the
// second takes a life.
void AStage::ramsBy(EnemyList& list, bool sparesSaturnBoss) {
    // The squadron is recognised by the address of the list, so a caller must pass the member
    // itself and not a copy; a list other than that of squadron 2 is counted as squadron 1.
    const int squadron = &list == &enemiesCollection_squadron_2 ? 2 : 1;
    // A removal may take more than one entry; false from the visit ends the pass.
    walkBackward(list, [&](const std::shared_ptr<AEnemy>& enemy) {
        if (!enemy->parent())
            return true; // off the display: skipped, so it hides no earlier member from the test
        // An enemy already hit or a ship already lost drops out here, so one contact is not
        // settled twice. The flags are tested first, which saves computing the boxes.
        if (enemy->isCollision || ship->isCollision || !hitBox(*enemy).intersects(shipBounds))
            return true;
        const bool spared = sparesSaturnBoss && enemy->isSparedByRams();
        // A spared enemy stays in play and adds no kill, but the ship's side of the ram still
        // runs: armour or a life is spent on it all the same.
        auto takeEnemy = [&] {
            if (spared)
                return;
            enemy->isCollision = true;
            enemy->freeze();
            // Removal and count belong together: removeEnemy leaves the kill counts alone, and the
            // completion test relies on them to reach enemiesNumber.
            removeEnemy(enemy.get());
            ++squadronKills(squadron);
        };
        if (isShieldActive) {
            takeEnemy();
            // Completion is only scheduled here. Returning false stops the walk, so no later
            // member of the list can cost the ship anything after the winning kill.
            if (checkForStageComplete()) {
                completeAfterKill(1.0);
                return false;
            }
        } else if (ModelLocator::isArmor) {
            takeEnemy();
            playSound("armor strike");
            ModelLocator::isArmor = false;
            if (_shield)
                _shield->setVisible(false);
            PlayFieldLinks::show_shield_down();
            if (checkForStageComplete()) {
                completeAfterKill(2.0);
                return false;
            }
        } else {
            // An earlier kill may have left a completion pending. The loss of the ship takes over,
            // and onShipExplosionComplete makes the completion test again once the explosion is
            // over.
            cancelStageComplete();
            ship->isCollision = true;
            takeEnemy();
            // Held at zero, so 1 becomes 0 and 0 stays 0. Only the flag is set at this point;
            // gameOver() itself waits for onShipExplosionComplete, which asks about completion
            // first.
            ModelLocator::lives = std::max(0, ModelLocator::lives - 1);
            if (ModelLocator::lives <= 0)
                isGameOver = true;
            onShipHit();
            // One ram per pass costs a life: the ship is gone until its restart.
            return false;
        }
        return true;
    });
}

// Runs the same walk over the three pickup spawners: each touched pickup is marked, frozen and
// then handed to its own reward. A spawner that is not there is passed over.
void AStage::collectPickups() {
    auto walk = [&](ASpawner* spawner, auto&& onCollect) {
        if (!spawner)
            return;
        walkBackward(spawner->collection, [&](const std::shared_ptr<PoolObject>& pickup) {
            if (pickup->isCollision || !hitBox(*pickup).intersects(shipBounds))
                return;
            pickup->isCollision = true;
            pickup->freeze();
            // The reward comes after the freeze, and the upgrade reward reads the pickup's id, so
            // freeze() must leave the id in place.
            onCollect(*pickup);
        });
    };
    walk(crystalSpawner.get(), [](PoolObject&) {
        playSound("crystal", 0.5f);
        // A doubled pickup is paid in single steps, so the counter is told of each one: from 7
        // crystals it goes to 8 and then 9.
        const int times = SharedObjectModel::is_double_crystals() ? 2 : 1;
        for (int t = 0; t < times; ++t) {
            ModelLocator::crystals = MathUtils::saturatingAdd(ModelLocator::crystals, 1);
            if (auto counter = PlayFieldLinks::crystalsCounter())
                counter->updateValue();
        }
    });
    walk(coinsSpawner.get(), [](PoolObject&) {
        playSound("coin_magic_04");
        const int times = SharedObjectModel::is_double_coins() ? 2 : 1;
        for (int t = 0; t < times; ++t) {
            // A wallet at the top of int's range stays there, as the saved count does.
            ModelLocator::coins = MathUtils::saturatingAdd(ModelLocator::coins, 1);
            // The wallet of this run and the saved count move by the same single step inside the
            // loop; changing one without the other would let them drift apart.
            SharedObjectModel::update_coins(1);
            if (auto counter = PlayFieldLinks::coinsCounter())
                counter->updateValue();
        }
    });
    walk(upgradesSpawner.get(), [this](PoolObject& pickup) {
        playSound("crystal", 0.5f);
        collectUpgrade(pickup.id);
    });
}

void AStage::collectUpgrade(const std::string& id) {
    auto control = PlayFieldLinks::control();
    const bool super = SharedObjectModel::is_super_weapon_after_update();
    // The three fire modes exclude each other. All three gears are taken off before one is added,
    // and the flags come from comparisons with a single mode, so one at most is true. The pickup
    // replaces the current mode whatever it was: taking a double while on quad sets the double
    // flag and clears the quad one.
    auto fireMode = [&](int mode, const char* gear) {
        if (control) {
            control->removeGear("DOUBLE FIRE");
            control->removeGear("TRIPLE FIRE");
            control->removeGear("QUAD FIRE");
        }
        ModelLocator::currentBullet = WeaponLadder::shotKind(mode, super);
        ModelLocator::upgrade_DOUBLEFIRE = mode == 2;
        ModelLocator::upgrade_TRIPLEFIRE = mode == 3;
        ModelLocator::upgrade_QUADFIRE = mode == 4;
        if (control)
            control->addGear(gear);
    };
    if (id == ModelLocator::SHIP_BULLET_DOUBLE) {
        fireMode(2, "DOUBLE FIRE");
    } else if (id == ModelLocator::SHIP_BULLET_TRIPLE) {
        fireMode(3, "TRIPLE FIRE");
    } else if (id == ModelLocator::SHIP_BULLET_QUAD) {
        fireMode(4, "QUAD FIRE");
    } else if (id == ModelLocator::SHIP_AUTOFIRE) {
        // Removed before it is added again, so a second autofire pickup does not show the gear
        // twice. The fire mode is left as it is.
        if (control)
            control->removeGear("AUTOFIRE");
        ModelLocator::currentBulletPropagation = 0.3;
        if (control)
            control->addGear("AUTOFIRE");
        isAutofire = true;
        // The flag is tested before the line below sets it, so firing is started by the first
        // pickup only; with the order reversed it would not start at all.
        if (!ModelLocator::upgrade_AUTOFIRE && control)
            control->autofire();
        ModelLocator::upgrade_AUTOFIRE = true;
    }
}

// ---- Step 2: the ship is hit

void AStage::onShipHit() {
    // Cancelled here as well as in ramsBy, because this method is public and may be reached
    // without a ram.
    cancelStageComplete();
    playSound("ship-explosion");
    // Stays off until onReloadStageComplete turns it on again.
    doCollisions = false;
    // Centres the clip on the ship's point: with the ship at 300 and a clip 80 wide, it starts at
    // 260. The position is read before ship->freeze(), so nothing the freeze does can shift the
    // explosion.
    _shipExplosion->setX(ship->x() - _shipExplosion->width() / 2.f);
    _shipExplosion->setY(ship->y() - _shipExplosion->height() / 2.f);
    _shipExplosion->setVisible(true);
    // Rewound on each loss, since the same clip is used again for the next one.
    _shipExplosion->setCurrentFrame(0);
    _shipExplosion->play();
    STAGE_JUGGLER->add(_shipExplosion);
    ship->freeze();
    stepDownWeapon();
    ModelLocator::upgrade_LIFE = false;
}

// Takes the weapon one step down its ladder after a loss. Bullet, flags and gear come from one
// Step and must be written together, or the gear shown would disagree with the shot fired. An
// empty gear name means there is none to show. Autofire is not touched.
void AStage::stepDownWeapon() {
    auto control = PlayFieldLinks::control();
    if (control) {
        control->removeGear("DOUBLE FIRE");
        control->removeGear("TRIPLE FIRE");
        control->removeGear("QUAD FIRE");
    }
    const WeaponLadder::Step step = WeaponLadder::stepDown(ModelLocator::currentBullet);
    ModelLocator::currentBullet = step.bullet;
    ModelLocator::upgrade_DOUBLEFIRE = step.doubleFire;
    ModelLocator::upgrade_TRIPLEFIRE = step.tripleFire;
    ModelLocator::upgrade_QUADFIRE = step.quadFire;
    if (control && !step.gear.empty())
        control->addGear(step.gear);
}

void AStage::onShipExplosionComplete() {
    STAGE_JUGGLER->remove(_shipExplosion.get());
    _shipExplosion->setCurrentFrame(0);
    _shipExplosion->setVisible(false);
    _shipExplosion->setX(toPx(-5000));
    _shipExplosion->setY(toPx(-5000));

    // The schedulers are emptied before the enemies and bullets are frozen, so no tween or delayed
    // call left on them can move a parked object.
    ENEMIES_JUGGLER->purge();
    BULLETS_JUGGLER->purge();
    // Removed through the Animatable pointer, the same one onReloadStageComplete adds; until then
    // the root juggler no longer advances the level.
    if (engine::Juggler* j = rootJuggler())
        j->remove(static_cast<engine::Animatable*>(this));
    if (_gameTimer)
        _gameTimer->stop();
    seconds = 0;
    // A squadron chain waiting for its next step on the stage scheduler ends with the ship.
    for (auto* container :
         {squadron_1_container.get(), squadron_2_container.get(), squadron_3_container.get()}) {
        // The stage scheduler is not purged as a whole, so these calls have to be taken out by
        // owner and tag.
        if (container)
            STAGE_JUGGLER->removeDelayedCalls(container, "route");
    }
    freezeAllEnemies();
    for (auto* container : {squadron_1_container.get(), squadron_2_container.get(),
                            squadron_3_container.get(), squadron_1_separate_container.get(),
                            squadron_2_separate_container.get(), squadron_3_separate_container.get()})
        parkAttached(container);
    freezeAllBullets();
    freezeAllItems();
    // The last enemy and the last life together still complete the level (its awards, reveal and
    // routing); the next level's preparation then finds no life left and takes the game over.
    if (checkForStageComplete())
        stageComplete();
    else if (isGameOver || ModelLocator::lives <= 0)
        gameOver();
    else
        reload();
}

// ---- Step 3: restart

void AStage::reload() {
    if (AssetModel::pool_getBombExplosion.built())
        AssetModel::freeze_bombs_explosions();
    // Goes with the freeze above: a pending call left behind would bring a frozen blast back into
    // play during the restart.
    STAGE_JUGGLER->removeDelayedCalls(nullptr, "blast");
    ModelLocator::isFlyingBomb = false;
    if (_flyingBomb) {
        _flyingBomb->freeze();
        _flyingBomb.reset();
    }
    // Controls stay dead for the two seconds until onReloadStageComplete gives them back.
    if (auto control = PlayFieldLinks::control())
        control->setTouchable(false);
    if (auto counter = PlayFieldLinks::scoreCounter())
        counter->blink();
    if (auto counter = PlayFieldLinks::shipsCounter())
        counter->updateValue();
    // Held weakly, so a level released during the wait is not kept alive by the call, which then
    // does nothing.
    std::weak_ptr<AStage> weakSelf = self();
    STAGE_JUGGLER->delayCall(
        [weakSelf] {
            if (auto stage = weakSelf.lock())
                stage->onReloadStageComplete();
        },
        2.0, weakSelf, "reload");
    repeat = true;
}

void AStage::onReloadStageComplete() {
    // The old formation leaves the display before the level is advanced again.
    for (auto* container :
         {squadron_1_container.get(), squadron_2_container.get(), squadron_3_container.get()}) {
        if (container)
            container->removeChildren();
    }
    // The pointer shares ownership with the level but points at its Animatable base, which is what
    // the juggler stores and what the removal in onShipExplosionComplete looks for.
    if (engine::Juggler* j = rootJuggler())
        j->add(std::shared_ptr<engine::Animatable>(self(), static_cast<engine::Animatable*>(this)));
    if (_gameTimer)
        _gameTimer->start();
    showShipLook();
    doCollisions = true;
    startAutofireFromUpgrade();
    if (auto control = PlayFieldLinks::control())
        control->setTouchable(true);
    // A jackpot running when the ship was lost ends here, at the restart, and its bonus count goes
    // back to zero.
    if (ModelLocator::isJackpot)
        jackpot_complete();
}

// ---- Step 4: squadron bookkeeping

void AStage::returnToSquadron(const std::shared_ptr<AEnemy>& enemy) {
    if (!enemy)
        return;
    int squadron = 0;
    engine::Sprite* formation = nullptr;
    // The parent decides the squadron. An enemy outside the three separate containers is ignored,
    // so a second call during the flight back does nothing: the enemy already hangs in its
    // formation.
    auto* parent = enemy->parent();
    if (parent && parent == squadron_1_separate_container.get()) {
        squadron = 1;
        formation = squadron_1_container.get();
    } else if (parent && parent == squadron_2_separate_container.get()) {
        squadron = 2;
        formation = squadron_2_container.get();
    } else if (parent && parent == squadron_3_separate_container.get()) {
        squadron = 3;
        formation = squadron_3_container.get();
    }
    if (!formation)
        return;
    // Converted before addChild changes the parent, so the enemy does not jump on screen. With
    // unscaled containers, the separate one at (0, 0) and the formation at (100, 50), an enemy at
    // (300, 200) gets (200, 150).
    const engine::Point global = enemy->localToGlobal({0.f, 0.f});
    const engine::Point local = formation->globalToLocal(global);
    enemy->currentPos = local;
    formation->addChild(enemy);
    enemy->setX(local.x);
    enemy->setY(local.y);
    const double d =
        MathUtils::DistanceTwoPoints(local.x, enemy->unfreezePoint.x, local.y, enemy->unfreezePoint.y);
    // The flight lasts 0.15 s for each enemy width of distance, rounded to whole widths: 330 over
    // a width of 60 is 5.5, rounded to 6, hence 0.9 s. Under half a width gives zero, and so does
    // a width of zero, which avoids the division.
    const double steps = enemy->objectWidth > 0.f ? std::floor(d / enemy->objectWidth + 0.5) : 0.0;
    std::weak_ptr<AEnemy> weakEnemy = enemy;
    std::weak_ptr<AStage> weakSelf = self();
    auto back = engine::makeTween(enemy, steps * 0.15);
    back->moveTo(enemy->unfreezePoint.x, enemy->unfreezePoint.y);
    back->onComplete([weakEnemy, weakSelf, squadron] {
        auto e = weakEnemy.lock();
        auto stage = weakSelf.lock();
        if (!e || !stage)
            return;
        engine::Sprite* container = squadron == 1   ? stage->squadron_1_container.get()
                                    : squadron == 2 ? stage->squadron_2_container.get()
                                                    : stage->squadron_3_container.get();
        // The enemy may have left the formation during the flight; it must not then be counted as
        // back in place.
        if (e->parent() != container)
            return;
        e->inSquadron = true;
        // The look is applied to every member in formation, not just the one returning, so the
        // squadron shows one state together.
        const std::string& look = squadron == 1   ? stage->current_squadron_1_state
                                  : squadron == 2 ? stage->current_squadron_2_state
                                                  : stage->current_squadron_3_state;
        const ListSnapshot members(stage->_walkRoom, stage->squadronList(squadron)); // a look may fire
        for (const auto& member : members) {
            if (member->inSquadron)
                member->showState(look);
        }
    });
    enemy->tween = back;
    // Being on the enemies scheduler, the flight is dropped by the purge that follows the ship's
    // explosion.
    ENEMIES_JUGGLER->add(back);
}

// Takes the enemy out of whichever lists hold it; one found in none changes nothing. The pointer
// is only compared, never followed. Kill counts are left to the caller.
void AStage::removeEnemy(const AEnemy* enemy) {
    for (EnemyList* list :
         {&enemiesCollection_squadron_1, &enemiesCollection_squadron_2, &enemiesCollection_squadron_3}) {
        // Going from the back keeps the lower indexes valid after an erase: with the enemy at 1
        // and 3, entry 3 goes first and 1 still names the other.
        for (std::size_t i = list->size(); i-- > 0;) {
            if (i < list->size() && (*list)[i].get() == enemy)
                list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}
