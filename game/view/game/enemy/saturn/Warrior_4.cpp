/*
 * Sets up an egg-born bird with the Saturn art and replaces its hit rule with a plain count. A
 * bullet hit goes through `checkHit` to `onHit`, which either reports the kill to the stage or
 * lets the bird fight on.
 */
#include "game/view/game/enemy/saturn/Warrior_4.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Saturn.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/stage/AStage.h"

#include "engine/assets/AssetManager.h"

namespace saturn {

namespace {

EggBornBird::Values warriorValues() {
    EggBornBird::Values v;
    v.prefix = "warrior-4";
    v.dropRate = Warrior_4::DROP_RATE;
    v.legFireChance = 0.25;
    v.sweepsThereAndBack = true;
    v.approaches = true;
    v.parkingClearsHeading = true;
    v.chaseOffsetTwice = true;
    v.width = Warrior_4::WIDTH;
    v.bulletKind = ModelLocator::BULLET_WARRIOR_SATURN;
    v.firesFromTop = true;
    v.birthDelay = Warrior_4::BIRTH_DELAY;
    v.spawnPrefix = "warrior-4-egg";
    v.spawnFps = 4.f;
    v.eggPrefix = "warrior-4-egg";
    v.eggIsStill = true;
    v.bornPrefix = "warrior-4-born-";
    v.bornFps = 4.f;
    v.patrolPrefix = "warrior-4-patrol-";
    v.patrolFrames = 25;
    v.patrolFps = 12.f;
    v.patrolLook = "patrol";
    v.unbornWidth = Warrior_4::WIDTH / 1.9f;
    v.unbornHeight = 0.f;
    v.unbornRaise = 50.f;
    v.explosionWidth = Warrior_4::WIDTH / 1.3f;
    v.explosionTop = 30.f;
    return v;
}

} // namespace

Warrior_4::Warrior_4() : EggBornBird(AssetModel_Saturn::looks(), warriorValues()) {}

// Calls `AEnemy::onHit` directly, so any hit rule of `EggBornBird` is passed over. In the egg a
// single hit kills, whatever the count.
void Warrior_4::onHit() {
    AEnemy::onHit();
    if (hitCount >= HITS || state == "egg") {
        if (auto stage = PlayFieldLinks::stage())
            stage->enemyKilled(std::dynamic_pointer_cast<AEnemy>(shared_from_this()));
        return;
    }
    // A survived hit clears the mark, so that the next bullet can count.
    isCollision = false;
    showExplosion();
}

// Where the bullet struck plays no part; each call counts as one hit.
void Warrior_4::checkHit(PoolObject& /*bullet*/) {
    onHit();
}

void Warrior_4::destroy() {
    EggBornBird::destroy();
    if (AssetModel::aManager)
        AssetModel::aManager->playSound("enemy-destroy");
}

} // namespace saturn
