/*
 * Plays a level from one row of settings. Each clock tick looks up the phase of the current second
 * and launches its enemies, at once or through delayed calls on the enemies scheduler, into
 * squadron 1's collection. The collision pass walks that collection against the player's bullets
 * and hands each hit to the enemy's own judge or to the row's hit rule, which scores, removes and
 * reports the kill. Completion is tried by time or after a counted kill, and the routing runs only
 * once the base stage accepts it.
 */
#include "game/view/game/stage/StreamLevel.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/view/game/BonusScore.h"
#include "game/view/game/Ship.h"
#include "game/view/game/bullet/ABullet.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/item/Crystal.h"
#include "game/view/game/item/Upgrade_Autofire.h"
#include "game/view/game/item/Upgrade_Doubleshot.h"
#include "game/view/game/item/Upgrade_Quadshot.h"
#include "game/view/game/item/Upgrade_Tripleshot.h"
#include "game/view/game/stage/IHitJudge.h"
#include "game/view/game/stage/LevelHits.h"

#include "engine/animation/Juggler.h"
#include "engine/core/Log.h"
#include "platform/Random.h"

#include <algorithm>
#include <utility>

StreamLevel::StreamLevel(StreamSettings settings) : _stream(std::move(settings)) {}

// Copies the row into the base stage's fields and builds the pools before initialize(), which is
// called last so that both are in place by then.
void StreamLevel::preinitialize() {
    AStage::preinitialize();
    if (abandoned())
        return;
    LEVEL_ID = _stream.levelId;
    ModelLocator::currentBulletPropagation = _stream.fireInterval;
    enemiesNumber = _stream.enemiesNumber;
    isEndless = _stream.upgradeDrops;
    for (const auto& request : _stream.pools) {
        // One guard decides for the whole request: when its pool is built, none of the request's
        // kinds are built again. A row without both functions builds nothing here.
        if (!_stream.isPoolBuilt || !_stream.buildPool || _stream.isPoolBuilt(request.guard))
            continue;
        for (const auto& [kind, size] : request.pools)
            _stream.buildPool(kind, size);
    }
    if (!AssetModel::IS_BS)
        AssetModel::initializeBSPool(_stream.bonusPopups);
    if (!AssetModel::IS_CRYSTAL)
        AssetModel::initializeCRYSTALPool(_stream.crystals);
    // The double-shot flag answers for all four pickup pools, which are built together.
    if (_stream.upgradePickups > 0 && !AssetModel::IS_Upgrade_Doubleshot) {
        AssetModel::initializeUpgrade_DoubleshotPool(_stream.upgradePickups);
        AssetModel::initializeUpgrade_TripleshotPool(_stream.upgradePickups);
        AssetModel::initializeUpgrade_QuadshotPool(_stream.upgradePickups);
        AssetModel::initializeUpgrade_AutofirePool(_stream.upgradePickups);
    }
    initialize();
}

void StreamLevel::initialize() {
    AStage::initialize();
    if (abandoned())
        return;
    _bulletsWalk.reserve(kPlayRoom);
    _enemiesWalk.reserve(kPlayRoom);
    if (!_stream.ownContainer)
        return;
    // Over the three layers: the stream is drawn over the ship, the icons and the popups.
    squadron_1_container = std::make_shared<engine::Sprite>();
    squadron_1_container->reserveChildren(kPlayRoom);
    addChild(squadron_1_container);
}

// The first matching row wins, so order matters where rows overlap. A row from 5 to 8 covers 5, 6,
// 7 and 8; one from 9 to -1 covers 9 and all later seconds, hiding any row listed after it for
// those.
const StreamPhase* StreamLevel::phaseAt(int second) const {
    for (const auto& phase : _stream.phases)
        if (phase.covers(second))
            return &phase;
    return nullptr;
}

// Spawning comes before the completion test, so the completion second still sends its own phase. A
// tick that may not spawn is skipped, not made up for later.
void StreamLevel::onGameTimerTick(engine::Event* event) {
    AStage::onGameTimerTick(event);
    ++_customSeconds;
    if (doCollisions || _stream.spawnsWhileShipDown) {
        if (const StreamPhase* phase = phaseAt(seconds))
            runPhase(*phase);
    }
    if (doCollisions) {
        if (_stream.completionSecond > 0 && seconds == _stream.completionSecond) {
            isAutofire = false;
            stageComplete(); // may release the level: nothing follows on this tick
            return;
        }
        if (_stream.rampageSecond > 0 && seconds == _stream.rampageSecond)
            checkForRampage();
    }
    // The fallback asks on every tick, the ship's explosion included: with a life left the level
    // ends at once. Only a run with no life left waits, for the game over at the explosion's end;
    // completing then would route a run that cannot play on.
    const bool noLifeLeft = isGameOver || ModelLocator::lives <= 0;
    // The comparison is strict: with 35 the first attempt falls on second 36, and it repeats on
    // later ticks while a life is left.
    if (_stream.fallbackAfter > 0 && seconds > _stream.fallbackAfter && !noLifeLeft)
        stageComplete();
}

void StreamLevel::runPhase(const StreamPhase& phase) {
    for (const auto& entry : phase.atTick)
        spawnEnemy(entry);
    if (phase.later.empty())
        return;
    // The delayed call holds the level weakly, so a pending call does not keep it alive. The raw
    // row pointer is read only after the lock succeeds, while the level that owns the row is held.
    std::weak_ptr<AStage> weakSelf = std::static_pointer_cast<AStage>(shared_from_this());
    const StreamPhase* later = &phase; // the row lives as long as the level
    ENEMIES_JUGGLER->delayCall(
        [weakSelf, later] {
            auto self = std::static_pointer_cast<StreamLevel>(weakSelf.lock());
            if (!self)
                return;
            for (const auto& entry : later->later)
                self->spawnEnemy(entry);
        },
        platform::Random::game().floatRange(phase.laterMin, phase.laterMax), weakSelf, "later");
}

// Draws from the game's random source in a fixed order: the aim chance, then x unless aimed, then
// the path. Changing the order changes what a given random sequence produces.
void StreamLevel::launch(int kind, double aimedChance, bool alwaysDrawAim) {
    if (kind < 0 || kind >= static_cast<int>(_stream.kinds.size()) || !_stream.kinds[kind].next) {
        engine::Log::write("StreamLevel: " + _stream.levelId + " names a kind it has no pool for");
        return;
    }
    const StreamKind& k = _stream.kinds[kind];
    auto enemy = k.next();
    if (!enemy)
        return;
    auto& rnd = platform::Random::game();
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    const float w = enemy->objectWidth;
    // A negative chance without alwaysDrawAim stops before the draw. The ship is tested last, so
    // the draw is made even with no ship, and x is then drawn instead.
    const bool aimed = (alwaysDrawAim || aimedChance >= 0.0) && rnd.boolean(aimedChance) && ship;
    // Just above the top edge, at least one width from either side (or above the ship).
    const float x = aimed ? ship->x() : static_cast<float>(rnd.floatRange(w, W - w));
    // With a landscape width of 480 and an enemy 60 wide, a drawn x lies between 60 and 420; an
    // enemy 40 high starts at y -40.
    enemy->unfreezePoint = {x, -enemy->objectHeight};
    enemy->unfreeze();
    if (!k.look.empty())
        enemy->showState(k.look);
    int path = 0;
    // The draw of 0 to 6 is shifted to 1 to 7, so 0 is left to mean no path: a draw of 0 starts
    // attack 1, a draw of 6 attack 7.
    if (k.path == StreamKind::Path::Drawn)
        path = rnd.intRange(0, 6) + 1;
    else if (k.path == StreamKind::Path::Fixed)
        path = k.fixedPath;
    switch (path) {
    case 1:
        enemy->attack1_start();
        break;
    case 2:
        enemy->attack2_start();
        break;
    case 3:
        enemy->attack3_start();
        break;
    case 4:
        enemy->attack4_start();
        break;
    case 5:
        enemy->attack5_start();
        break;
    case 6:
        enemy->attack6_start();
        break;
    case 7:
        enemy->attack7_start();
        break;
    default:
        break;
    }
    (_stream.ownContainer && squadron_1_container ? squadron_1_container : wrapperMiddle)->addChild(enemy);
    // Joining this collection is what makes the enemy hittable in checkCollisions(), whatever its
    // kind.
    enemiesCollection_squadron_1.push_back(enemy);
    ++_spawned;
}

// The follow-up is scheduled by the entry alone, even if launch() found no enemy to send.
void StreamLevel::spawnEnemy(const StreamEntry& entry) {
    launch(entry.kind, entry.aimedChance, false);
    if (!entry.followUp)
        return;
    std::weak_ptr<AStage> weakSelf = std::static_pointer_cast<AStage>(shared_from_this());
    ENEMIES_JUGGLER->delayCall(
        [weakSelf] {
            if (auto self = std::static_pointer_cast<StreamLevel>(weakSelf.lock()))
                self->spawnSecondEnemy();
        },
        platform::Random::game().floatRange(_stream.followUp.delayMin, _stream.followUp.delayMax), weakSelf,
        "followUp");
}

void StreamLevel::spawnSecondEnemy() {
    const auto& choices = _stream.followUp.choices;
    if (choices.empty())
        return;
    auto& rnd = platform::Random::game();
    // With choices 3 and -1, heads sends kind 3 and tails sends nothing. A single choice costs no
    // draw.
    int kind = choices.front();
    if (choices.size() == 2)
        kind = rnd.boolean(0.5) ? choices[0] : choices[1];
    else if (choices.size() > 2)
        kind = choices[static_cast<std::size_t>(rnd.intRange(0, static_cast<int>(choices.size()) - 1))];
    // Leaves before launch(), so neither the aim nor an x is drawn.
    if (kind < 0)
        return; // nothing comes
    launch(kind, _stream.followUp.aimedChance, true);
}

void StreamLevel::checkCollisions() {
    AStage::checkCollisions();
    if (!doCollisions || !bulletSpawner)
        return;
    // The copies share ownership, so a bullet or enemy dropped from its collection during the pass
    // stays valid until the walk ends.
    _bulletsWalk.assign(bulletSpawner->collection.begin(), bulletSpawner->collection.end());
    // Goes from the newest bullet to the oldest and stops as soon as a hit turns collisions off.
    for (auto it = _bulletsWalk.rbegin(); it != _bulletsWalk.rend() && doCollisions; ++it) {
        PoolObject& bullet = **it;
        if (bullet.isFreeze)
            continue;
        const engine::Rect bounds = bullet.getBounds(nullptr);
        if (!dynamic_cast<ABullet*>(&bullet)) {
            LevelHits::enemyBulletOnShip(*this, bullet, bounds);
            continue;
        }
        // Copied afresh for each player bullet, so enemies removed by an earlier bullet are not
        // tested again.
        _enemiesWalk.assign(enemiesCollection_squadron_1.begin(), enemiesCollection_squadron_1.end());
        for (auto e = _enemiesWalk.rbegin(); e != _enemiesWalk.rend(); ++e) {
            const auto& enemy = *e;
            if (enemy->isCollision || !LevelHits::hitBox(*enemy).intersects(bounds))
                continue;
            // Marked before the hit is judged, so later bullets pass over it while the mark
            // stands. The loop goes on after a hit: a bullet overlapping two unmarked enemies hits
            // both.
            enemy->isCollision = true;
            bullet.isCollision = true;
            hitByPlayer(enemy, bullet);
            bullet.freeze();
        }
    }
    // Releases the shared objects but keeps the vectors' capacity for the next frame.
    _bulletsWalk.clear();
    _enemiesWalk.clear();
}

void StreamLevel::hitByPlayer(const std::shared_ptr<AEnemy>& enemy, PoolObject& bullet) {
    if (auto* judge = dynamic_cast<IHitJudge*>(enemy.get())) {
        judge->checkHit(bullet);
        return;
    }
    switch (_stream.hit) {
    case StreamHit::None:
        return;
    case StreamHit::BonusLooks:
        if (std::find(_stream.bonusLooks.begin(), _stream.bonusLooks.end(), enemy->state) !=
            _stream.bonusLooks.end()) {
            enemyKilled(enemy, true);
            return;
        }
        [[fallthrough]];
    case StreamHit::Destroy:
        enemy->destroy();
        removeEnemy(enemy.get());
        if (_stream.onKill)
            _stream.onKill(*this, enemy, false);
        return;
    case StreamHit::OnHit:
        enemy->onHit();
        return;
    case StreamHit::StateScore: {
        // Taken before scoring, while the state is still the look that was hit.
        const bool bonus = _stream.stateScore.isBonus(enemy->state);
        LevelHits::scoreByState(*this, enemy, _stream.stateScore);
        removeEnemy(enemy.get());
        if (_stream.onKill)
            _stream.onKill(*this, enemy, bonus);
        return;
    }
    }
}

// The popup is placed from the enemy's position, so it comes before freeze(). The report comes
// last, when the enemy is already out of the collection.
void StreamLevel::enemyKilled(const std::shared_ptr<AEnemy>& enemy, bool bonus) {
    AStage::enemyKilled(enemy, bonus);
    if (!bonus) {
        LevelHits::addScore(_stream.normalPoints);
        LevelHits::play("enemy-destroy");
        enemy->destroy();
    } else {
        if (!_stream.bonusSound.empty())
            LevelHits::play(_stream.bonusSound, 0.8f);
        showBonusScore(enemy, _stream.bonusPoints);
        LevelHits::addScore(_stream.bonusPoints);
        enemy->freeze();
    }
    removeEnemy(enemy.get());
    reportKill(enemy, bonus);
}

void StreamLevel::reportKill(const std::shared_ptr<AEnemy>& enemy, bool bonus) {
    // The count rises before the completion test, so the last needed kill counts. With counting
    // off, a kill never leads to completion here, but onKill still runs.
    if (_stream.countsKills) {
        ++killedEnemiesCount_squadron_1;
        if (checkForStageComplete())
            completeAfterKill(2.0);
    }
    if (_stream.onKill)
        _stream.onKill(*this, enemy, bonus);
}

void StreamLevel::showBonusScore(const std::shared_ptr<AEnemy>& enemy, int points) {
    AStage::showBonusScore(enemy, points);
    auto popup = AssetModel::getBS();
    const float x =
        _stream.popupX == StreamSettings::PopupX::HalfWidth ? enemy->width() / 2.f : enemy->objectWidth;
    // The point goes from the enemy's space through global to the top layer's, since the two have
    // different parents. With HalfWidth, an enemy 80 wide gives x 40.
    popup->unfreezePoint = wrapperTop->globalToLocal(enemy->localToGlobal({x, 0.f}));
    popup->unfreeze();
    wrapperTop->addChild(popup);
    popup->show(_stream.bonusShell, points);
}

void StreamLevel::checkForRampage() {
    AStage::checkForRampage();
    // With 28 required, 27 kills earn nothing and 28 earn the award.
    if (killedEnemiesCount_squadron_1 < _stream.rampageKills)
        return;
    LevelHits::awardRampage(*this, _stream.rampagePoints);
}

void StreamLevel::onReloadStageComplete() {
    AStage::onReloadStageComplete();
    // Phases and completion read seconds, so it is set back to the level's own tick count: after
    // 12 ticks the timeline goes on from 12.
    seconds = _customSeconds;
}

void StreamLevel::stageComplete() {
    AStage::stageComplete();
    // The base may turn the attempt down; routing then waits for a later one.
    if (!isStageComplete)
        return;
    _stream.routing.route(isShopReady());
}
