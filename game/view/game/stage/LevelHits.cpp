/*
 * Settles what a hit costs or earns, working on the stage passed in and on the run's shared score,
 * lives and armour. Hits on the ship go through hazardOnShip, which tries the shield, then the
 * armour, then takes a life. Kills go through a StateScore table keyed on the enemy's state, and
 * the score counter is redrawn after points are added. The popup helpers place a pooled popup on
 * the top layer from a point in the enemy's own frame.
 */
#include "game/view/game/stage/LevelHits.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/util/MathUtils.h"
#include "game/util/ViewKit.h"
#include "game/view/game/BonusScore.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/ScoreCounter.h"
#include "game/view/game/Ship.h"
#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/SquadronLevelSettings.h"

#include "engine/display/Image.h"
#include "engine/display/Quad.h"

#include <algorithm>

void LevelHits::play(std::string_view sound, float volume) {
    playSound(sound, volume);
}

void LevelHits::addScore(int points) {
    // The sum goes through saturatingAdd, so a very high score stays at the limit instead of
    // wrapping round.
    ModelLocator::score = MathUtils::saturatingAdd(ModelLocator::score, points);
    if (auto counter = PlayFieldLinks::scoreCounter())
        counter->updateValue();
}

engine::Rect LevelHits::hitBox(const PoolObject& object) {
    if (object.quadBounds)
        return object.quadBounds->getBounds(nullptr);
    return object.getBounds(nullptr);
}

bool LevelHits::enemyBulletOnShip(AStage& stage, PoolObject& bullet, const engine::Rect& bounds) {
    // A ship already hit lets the bullet fly on, because the test fails before the bullet is
    // parked.
    if (!stage.ship || stage.ship->isCollision || !bounds.intersects(stage.shipBounds))
        return false;
    bullet.freeze();
    hazardOnShip(stage);
    return true;
}

bool LevelHits::hazardOnShip(AStage& stage) {
    if (!stage.ship || stage.ship->isCollision)
        return false;
    // The shield absorbs the hit at no cost, so armour and lives stay as they are.
    if (stage.isShieldActive)
        return true;
    if (ModelLocator::isArmor) {
        play("armor strike");
        // Armour takes one hit: the flag is cleared here, and the next hazard without a shield
        // costs a life.
        ModelLocator::isArmor = false;
        if (stage._shield)
            stage._shield->setVisible(false);
        PlayFieldLinks::show_shield_down();
        return true;
    }
    stage.cancelStageComplete();
    // Set before onShipHit, this flag makes later hazards return false, so several bullets meeting
    // the ship together cost one life.
    stage.ship->isCollision = true;
    ModelLocator::lives = std::max(0, ModelLocator::lives - 1);
    // The last life (1 to 0) raises isGameOver before onShipHit runs, so the handler can already
    // see it.
    if (ModelLocator::lives <= 0)
        stage.isGameOver = true;
    stage.onShipHit();
    return true;
}

int LevelHits::scoreByState(AStage& stage, const std::shared_ptr<AEnemy>& enemy, const StateScore& table) {
    const std::string state = enemy->state; // before the kill shows the explosion
    if (table.isBonus(state)) {
        play("bonus-hit-bird", 0.8f);
        // The popup is placed while the enemy is still on show, before it is parked below.
        stage.showBonusScore(enemy, table.bonusPoints);
        ModelLocator::score += table.bonusPoints;
        enemy->destroyWithoutExplosion();
        if (auto counter = PlayFieldLinks::scoreCounter())
            counter->updateValue();
        return table.bonusPoints;
    }
    const int points = table.pointsFor(state);
    enemy->destroy();
    addScore(points);
    return points;
}

bool StateScore::isBonus(const std::string& state) const {
    return std::find(bonusStates.begin(), bonusStates.end(), state) != bonusStates.end();
}

int StateScore::pointsFor(const std::string& state) const {
    if (isBonus(state))
        return bonusPoints;
    // The first entry with this name wins, so a duplicate further down has no effect; an unlisted
    // state earns otherPoints.
    for (const auto& [name, p] : points)
        if (name == state)
            return p;
    return otherPoints;
}

void LevelHits::awardRampage(AStage& stage, int points) {
    play("rampage");
    addScore(points);
    stage.assignRampage(points);
}

namespace {

void popupAt(AStage& stage, const AEnemy& enemy, engine::Point local, const std::string& shell, int points) {
    auto popup = AssetModel::getBS();
    // The point goes from the enemy's frame through global coordinates into the top layer's,
    // because the two have different parents and scales.
    popup->unfreezePoint = stage.wrapperTop->globalToLocal(enemy.localToGlobal(local));
    popup->unfreeze();
    stage.wrapperTop->addChild(popup);
    popup->show(shell, points);
}

} // namespace

void LevelHits::popupAtTopRight(AStage& stage, const AEnemy& enemy, const std::string& shell, int points) {
    popupAt(stage, enemy, {enemy.objectWidth, 0.f}, shell, points);
}

void LevelHits::popupAtTopCentre(AStage& stage, const AEnemy& enemy, const std::string& shell, int points) {
    // The displayed width, in the enemy's own frame (its scale undone).
    const float scale = enemy.scaleX() != 0.f ? enemy.scaleX() : 1.f;
    // A displayed width of 60 at scale 0.5 is 120 in the enemy's frame, so the popup goes to x 60.
    // A zero scale counts as 1 to avoid dividing by it.
    popupAt(stage, enemy, {enemy.width() / scale / 2.f, 0.f}, shell, points);
}
