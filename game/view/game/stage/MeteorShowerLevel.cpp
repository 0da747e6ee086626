#include "game/view/game/stage/MeteorShowerLevel.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/view/game/BonusScore.h"
#include "game/view/game/Ship.h"
#include "game/view/game/bullet/ABullet.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/item/Crystal.h"
#include "game/view/game/stage/IHitJudge.h"
#include "game/view/game/stage/LevelHits.h"
#include "game/view/game/stage/ListSnapshot.h"

#include "engine/animation/Juggler.h"
#include "platform/Random.h"

MeteorShowerLevel::MeteorShowerLevel(const MeteorShowerSettings& settings) : _settings(settings) {}

void MeteorShowerLevel::preinitialize() {
    AStage::preinitialize();
    if (abandoned())
        return;
    LEVEL_ID = _settings.levelId;
    ModelLocator::currentBulletPropagation = _settings.fireInterval;
    enemiesNumber = _settings.enemiesNumber;
    if (_settings.isPoolBuilt && _settings.buildPool && !_settings.isPoolBuilt(_settings.meteoriteKind))
        _settings.buildPool(_settings.meteoriteKind, _settings.meteoritePool);
    if (!AssetModel::IS_BS)
        AssetModel::initializeBSPool(_settings.bonusPopups);
    if (!AssetModel::IS_CRYSTAL)
        AssetModel::initializeCRYSTALPool(_settings.crystals);
    initialize();
}

void MeteorShowerLevel::onGameTimerTick(engine::Event* event) {
    AStage::onGameTimerTick(event);
    ++_customSeconds;
    if (doCollisions) {
        if (seconds <= _settings.lastSpawnSecond) {
            for (int i = 0; i < _settings.primarySpawnsPerTick; ++i)
                spawnMeteorite();
        } else if (seconds == _settings.completionSecond) {
            isAutofire = false;
            stageComplete(); // may release the level: nothing follows on this tick
            return;
        } else if (seconds == _settings.rampageSecond) {
            checkForRampage();
        }
    }
    // The fallback waits while the ship is hit or exploding: its end decides (restart or game
    // over), and completing under it would route a run that may have no life left.
    const bool shipDown = !doCollisions && ship && (ship->isCollision || ship->isFreeze);
    if (seconds > _settings.fallbackAfter && !shipDown && !isGameOver)
        stageComplete();
}

void MeteorShowerLevel::launch(const float* x) {
    auto meteorite = _settings.nextMeteorite();
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    const float w = meteorite->objectWidth;
    // Just above the top edge, at least one width from either side (or above the ship).
    const float at = x ? *x : static_cast<float>(platform::Random::game().floatRange(w, W - w));
    meteorite->unfreezePoint = {at, -meteorite->objectHeight};
    meteorite->unfreeze();
    meteorite->showState("patrol"); // starts the fall
    wrapperMiddle->addChild(meteorite);
    enemiesCollection_squadron_1.push_back(meteorite);
    ++_spawned;
}

void MeteorShowerLevel::spawnMeteorite() {
    launch(nullptr);
    std::weak_ptr<AStage> weakSelf = std::static_pointer_cast<AStage>(shared_from_this());
    ENEMIES_JUGGLER->delayCall(
        [weakSelf] {
            if (auto self = std::static_pointer_cast<MeteorShowerLevel>(weakSelf.lock()))
                self->spawnSecondMeteorite();
        },
        platform::Random::game().floatRange(_settings.followUpMin, _settings.followUpMax), weakSelf,
        "followUp");
}

void MeteorShowerLevel::spawnSecondMeteorite() {
    if (platform::Random::game().boolean(_settings.aimedChance) && ship) {
        const float x = ship->x();
        launch(&x);
    } else {
        launch(nullptr);
    }
}

void MeteorShowerLevel::checkCollisions() {
    AStage::checkCollisions();
    if (!doCollisions || !bulletSpawner)
        return;
    const ListSnapshot bullets(_bulletsRoom, bulletSpawner->collection);
    for (auto it = bullets.rbegin(); it != bullets.rend() && doCollisions; ++it) {
        PoolObject& bullet = **it;
        if (bullet.isFreeze)
            continue;
        const engine::Rect bounds = bullet.getBounds(nullptr);
        if (!dynamic_cast<ABullet*>(&bullet)) {
            LevelHits::enemyBulletOnShip(*this, bullet, bounds);
            continue;
        }
        const ListSnapshot meteorites(_membersRoom, enemiesCollection_squadron_1);
        for (auto m = meteorites.rbegin(); m != meteorites.rend(); ++m) {
            const auto& meteorite = *m;
            if (meteorite->isCollision || !LevelHits::hitBox(*meteorite).intersects(bounds))
                continue;
            meteorite->isCollision = true;
            bullet.isCollision = true;
            if (auto* judge = dynamic_cast<IHitJudge*>(meteorite.get()))
                judge->checkHit(bullet);
            bullet.freeze();
        }
    }
}

void MeteorShowerLevel::enemyKilled(const std::shared_ptr<AEnemy>& enemy, bool bonus) {
    AStage::enemyKilled(enemy, bonus);
    if (!bonus) {
        LevelHits::addScore(_settings.normalPoints);
        LevelHits::play("enemy-destroy");
        enemy->destroy();
    } else {
        showBonusScore(enemy, _settings.bonusPoints);
        LevelHits::addScore(_settings.bonusPoints);
        enemy->freeze();
    }
    removeEnemy(enemy.get());
    ++killedEnemiesCount_squadron_1;
    if (checkForStageComplete())
        completeAfterKill(2.0);
}

void MeteorShowerLevel::showBonusScore(const std::shared_ptr<AEnemy>& enemy, int points) {
    AStage::showBonusScore(enemy, points);
    auto popup = AssetModel::getBS();
    popup->unfreezePoint = wrapperTop->globalToLocal(enemy->localToGlobal({enemy->objectWidth, 0.f}));
    popup->unfreeze();
    wrapperTop->addChild(popup);
    popup->show(_settings.bonusShell, points);
}

void MeteorShowerLevel::checkForRampage() {
    AStage::checkForRampage();
    if (killedEnemiesCount_squadron_1 < _settings.rampageKills)
        return;
    LevelHits::awardRampage(*this, _settings.rampagePoints);
}

void MeteorShowerLevel::onReloadStageComplete() {
    AStage::onReloadStageComplete();
    seconds = _customSeconds;
}

void MeteorShowerLevel::stageComplete() {
    AStage::stageComplete();
    if (!isStageComplete)
        return;
    _settings.routing.route(isShopReady());
}
