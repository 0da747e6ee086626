// Neptune level 5, part 1: preparation, the escorts' two hits, the collision pass, the fall of
// the fortress with its bonus, rampage and completion, the saved damage and the rebuild after
// a lost ship. The fortress's build and motion are in Level5Fortress.cpp.
#include "game/view/game/stage/neptune/Level5.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Neptune.h"
#include "game/model/stage/PlanetLooks.h"
#include "game/util/BackwardWalk.h"
#include "game/util/ViewKit.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/Ship.h"
#include "game/view/game/enemy/neptune/FortressExplosion.h"
#include "game/view/game/enemy/neptune/ShieldColumn.h"
#include "game/view/game/enemy/neptune/Spacefortress.h"
#include "game/view/game/enemy/neptune/SpacefortressMagneticField.h"
#include "game/view/game/item/Crystal.h"
#include "game/view/game/stage/LevelHits.h"
#include "game/view/game/stage/neptune/Level5Row.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/DisplayObjectContainer.h"
#include "platform/Random.h"

#include <algorithm>

namespace neptune {

Level5::Level5() : SquadronLevel(Level5Row::settings()) {}

void Level5::preinitialize() {
    SquadronLevel::preinitialize(); // the base, the escorts' pools, then `initialize`
    if (abandoned())
        return;
    AssetModel_Neptune::initializeSpacefortress();
    AssetModel_Neptune::initializeFortressExplosion();
    if (!AssetModel::IS_SM)
        AssetModel::initializeSMPool(FortressState::SEGMENTS * 2);
    if (!AssetModel::IS_SC)
        AssetModel::initializeSCPool(FortressState::COLUMNS);
    _fortress = AssetModel_Neptune::spacefortress;
    _fortressExplosion = AssetModel_Neptune::fortressExplosion;
    const PlanetLooks& looks = AssetModel_Neptune::looks();
    for (std::size_t i = 0; i < _explosionElements.size(); ++i) {
        const std::string name = "explosion-element-" + std::to_string(i + 1);
        _explosionElements[i] = i == 1 ? looks.image(name, 0.f, toPx(50)) : looks.image(name, toPx(50));
        _explosionElements[i]->setName(name);
    }
}

void Level5::initialize() {
    SquadronLevel::initialize();
    // The escorts fly on the top layer, over the fortress.
    if (squadron_2_container)
        wrapperTop->addChild(squadron_2_container);
    if (squadron_2_separate_container)
        wrapperTop->addChild(squadron_2_separate_container);
}

void Level5::start() {
    SquadronLevel::start();
    if (abandoned())
        return;
    escortsTakeTwoHits();
    _saved.reset();
    buildFortress();
}

void Level5::escortsTakeTwoHits() {
    // Escorts fall to their second hit here: each starts one hit down.
    for (const auto& escort : enemiesCollection_squadron_2)
        escort->hitCount = 1;
}

// ---- The collision pass

void Level5::advanceTime(double time) {
    SquadronLevel::advanceTime(time);
    // After the fall no collision pass runs, but the pickups still reach the ship: the
    // completion waits for them, so they must not hover there for ever.
    if (_fortressDown && !isStageComplete && ship && !ship->isFreeze) {
        shipBounds = ship->getBounds(nullptr);
        collectPickups();
    }
}

bool Level5::testOwnTargets(PoolObject& bullet, const engine::Rect& bounds) {
    if (_fortress && !_fortress->isFreeze && _spacefortressContainer && _spacefortressContainer->visible() &&
        LevelHits::hitBox(*_fortress).intersects(bounds)) {
        if (checkFortressVulnerability()) {
            fortressFalls();
            return true; // nothing is tested again in this level
        }
        bullet.freeze(); // the closed body takes the shot
    }
    // The parts: columns, then copy 1, then copy 2; the first one met takes the bullet (and the
    // walk ends there, so the hit may change the list).
    auto& parts = enemiesCollection_squadron_1;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::shared_ptr<AEnemy> part = parts[i];
        if (part->isCollision || !LevelHits::hitBox(*part).intersects(bounds))
            continue;
        part->isCollision = true;
        bullet.isCollision = true;
        hitPart(part);
        bullet.freeze();
        break;
    }
    // The escorts: every one the bullet meets, from the last to the first.
    walkBackward(enemiesCollection_squadron_2, [&](const std::shared_ptr<AEnemy>& escort) {
        if (escort->isCollision || !LevelHits::hitBox(*escort).intersects(bounds))
            return;
        escort->isCollision = true;
        bullet.isCollision = true;
        escort->onHit();
        bullet.freeze();
    });
    return true; // a parked bullet was still tested by each later test above
}

void Level5::hitPart(const std::shared_ptr<AEnemy>& part) {
    if (auto column = std::dynamic_pointer_cast<ShieldColumn>(part)) {
        column->hit();
    } else if (auto segment = std::dynamic_pointer_cast<SpacefortressMagneticField>(part)) {
        static const std::string noCopy;
        const auto* copy = segment->parent();
        duplicateMagneticField(copy ? copy->name() : noCopy, segment->name());
        segment->onHit();
    }
}

bool Level5::takeBlastHit(const std::shared_ptr<AEnemy>& enemy) {
    // A blast hits a fortress part as one bullet would, so both copies and the saved damage
    // stay in step and the part stays hittable.
    const bool isPart = std::dynamic_pointer_cast<ShieldColumn>(enemy) ||
                        std::dynamic_pointer_cast<SpacefortressMagneticField>(enemy);
    if (!isPart)
        return false;
    enemy->isCollision = true;
    hitPart(enemy);
    return true;
}

void Level5::duplicateMagneticField(const std::string& field, const std::string& segment) {
    SquadronLevel::duplicateMagneticField(field, segment);
    const auto& other = field == "magnetic field 1" ? _magneticField2 : _magneticField1;
    if (!other)
        return;
    for (int i = other->numChildren(); i-- > 0;) {
        if (i >= other->numChildren())
            continue;
        auto twin = std::dynamic_pointer_cast<SpacefortressMagneticField>(other->getChildAt(i));
        if (twin && twin->name() == segment)
            twin->onHit();
    }
}

bool Level5::checkFortressVulnerability() const {
    bool segmentLeft = false;
    for (const auto& part : enemiesCollection_squadron_1) {
        if (!dynamic_cast<const SpacefortressMagneticField*>(part.get()))
            continue;
        if (part->hitCount >= 2)
            return true;
        segmentLeft = true;
    }
    // With the whole band shot away no segment could ever open the body again: it stays open,
    // or the battle could no longer end.
    return !segmentLeft;
}

bool Level5::checkForStageComplete() const {
    // Kills, rams and blasts never end the battle: only the fortress's fall does, and the fall
    // schedules the completion itself.
    return false;
}

// ---- The fall

void Level5::fortressFalls() {
    _fortressDown = true;
    showFortressExplosion();
    _fortress->freeze();
    isAutofire = false;
    scheduleStageComplete(2.0);
    checkForRampage();
}

void Level5::showFortressExplosion() {
    SquadronLevel::showFortressExplosion(); // no collision test runs again
    if (PlayFieldLinks::isSignedIn())
        PlayFieldLinks::unlockAchievement("ACHIEVEMENT_FORTRESS_DESTROYED");
    playSound("ship-explosion");
    ++ModelLocator::mothershipsCounter;
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    const float H = static_cast<float>(ModelLocator::landscapeHeight);
    engine::Point at = wrapperTop->globalToLocal(_spacefortressContainer->localToGlobal({0.f, 0.f}));
    at.x = W / 2.f - _fortressExplosion->objectWidth / 2.f;
    _fortressExplosion->unfreezePoint = at;
    _fortressExplosion->unfreeze();
    wrapperTop->addChild(_fortressExplosion);
    _fortressExplosion->destroy();
    auto& rnd = platform::Random::game();
    for (const auto& element : _explosionElements) {
        element->setVisible(true);
        element->setX(at.x);
        element->setY(at.y);
        wrapperTop->addChild(element);
        auto fly = engine::makeTween(element, rnd.floatRange(0.4, 1.0));
        fly->moveTo(static_cast<float>(rnd.floatRange(0.0, W / 1.5)),
                    static_cast<float>(rnd.floatRange(0.0, H / 1.5)));
        std::weak_ptr<engine::DisplayObject> weak = element;
        fly->onComplete([weak] {
            if (auto e = weak.lock())
                e->setVisible(false);
        });
        ENEMIES_JUGGLER->add(fly);
    }
    std::weak_ptr<AStage> weakSelf = std::static_pointer_cast<AStage>(shared_from_this());
    ENEMIES_JUGGLER->delayCall(
        [weakSelf] {
            if (auto self = std::static_pointer_cast<Level5>(weakSelf.lock()))
                self->purgeExplosionElements();
        },
        1.0, weakSelf, "fall");
}

void Level5::purgeExplosionElements() {
    for (const auto& element : _explosionElements) {
        ENEMIES_JUGGLER->removeTweens(element.get());
        element->removeFromParent();
    }
    removeSpacefortress();
}

void Level5::removeSpacefortress() {
    freezeAllBullets();
    freezeAllEnemies(); // also stops the descent, the band and the escorts' routes
    for (const auto& node :
         {std::static_pointer_cast<engine::DisplayObject>(_magneticFieldContainer), _fortressLeftCollapse,
          _fortressRightCollapse, _fortressLeftFrame, _fortressRightFrame,
          std::static_pointer_cast<engine::DisplayObject>(_armorContainer)})
        if (node)
            node->setVisible(false);
    const int laps = std::max(1, ModelLocator::repeatCount);
    LevelHits::addScore(FALL_POINTS * laps + (seconds <= QUICK_FALL_SECONDS ? FALL_POINTS : 0));
}

void Level5::checkForRampage() {
    AStage::checkForRampage();
    if (repeat || seconds > RAMPAGE_SECONDS)
        return;
    LevelHits::awardRampage(*this, RAMPAGE_POINTS);
}

void Level5::stageComplete() {
    if (!_fortressDown)
        return; // the battle ends only with the fortress's fall
    AStage::stageComplete();
    ModelLocator::isRepeat = true;
    if (!isStageComplete)
        return;
    // The end of the lap releases the level: nothing of it is touched afterwards.
    settings().routing.route(isShopReady());
}

// ---- Saved damage and the rebuild

void Level5::saveFortressArmorState(const std::string& column, const std::string& state) {
    SquadronLevel::saveFortressArmorState(column, state);
    _saved.saveColumn(column, state);
}

void Level5::saveMagneticFieldState(const std::string& segment, const std::string& state) {
    SquadronLevel::saveMagneticFieldState(segment, state);
    _saved.saveSegment(segment, state);
}

void Level5::onShipExplosionComplete() {
    SquadronLevel::onShipExplosionComplete();
    if (_spacefortressContainer)
        _spacefortressContainer->setVisible(false);
}

void Level5::onReloadStageComplete() {
    SquadronLevel::onReloadStageComplete(); // all nine escorts again
    if (abandoned())
        return;
    playSound("daunting_48k_intro");
    escortsTakeTwoHits();
    placeBody();
    placeColumns(true);
    placeBand(true);
    _spacefortressContainer->setVisible(true);
    spacefortressAttack();
}

void Level5::garbage() {
    // The pieces belong to their pools and the Neptune store: they are parked and detached
    // before the level's own nodes are freed.
    freezeAllEnemies();
    if (_fortress)
        _fortress->freeze();
    if (_fortressExplosion)
        _fortressExplosion->freeze();
    for (const auto& element : _explosionElements)
        if (element)
            element->removeFromParent();
    SquadronLevel::garbage();
    if (_spacefortressContainer) {
        _spacefortressContainer->removeFromParent(true);
        _spacefortressContainer.reset();
    }
}

} // namespace neptune
