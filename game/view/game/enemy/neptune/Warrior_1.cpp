/*
 * Configures Neptune's egg-born bird and adds what is its own: the zones a hit is sorted into, the
 * shape left after losing a wing, and the dive at the ship. The dive runs from attack1_start
 * through a tween to attack_1_complete, which sends the bird back to its squadron and schedules a
 * shot. Zones are worked out in design units, while clip rectangles and boxes are in scaled
 * pixels, so px() converts the unit constants for the latter.
 */
#include "game/view/game/enemy/neptune/Warrior_1.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Neptune.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/Ship.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/Quad.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace neptune {

namespace {

float px(float units) {
    return static_cast<float>(ModelLocator::scaleValue(units));
}

/// Zone ends are in design units; a hair of slack keeps them where they belong through the
/// coordinate round trip.
constexpr float SLACK = 1e-3f;

/// The box the explosions and the unborn hit box are centred on.
constexpr float BOX_HEIGHT = 140.f;

EggBornBird::Values birdValues() {
    EggBornBird::Values v;
    v.prefix = "warrior-1";
    v.dropRate = Warrior_1::DROP_RATE;
    v.screechVolume = 0.7f;
    v.width = Warrior_1::WIDTH;
    v.bulletKind = ModelLocator::BULLET_WARRIOR_NEPTUNE;
    v.firesFromTop = true;
    v.birthDelay = Warrior_1::BIRTH_DELAY;
    v.spawnPrefix = "warrior-1-egg";
    v.spawnFps = 3.f;
    v.eggPrefix = "warrior-1-egg";
    v.eggFps = 3.f;
    v.bornPrefix = "warrior-1-born-";
    v.bornFps = 1.f;
    v.patrolTexture = "warrior-1-patrol";
    v.patrolLook = "patrol-normal";
    v.moreLooks = {{"patrol-down", "warrior-1-down"}, {"patrol-up", "warrior-1-up"}};
    v.heightFromSpawn = true;
    v.unbornWidth = 40.f;
    v.unbornHeight = 60.f;
    // Centres the 60-unit box in the 140-unit one: 70 - 30 = 40, so it runs from 40 to 100.
    v.unbornTop = BOX_HEIGHT / 2.f - 30.f;
    v.explosionTop = BOX_HEIGHT / 2.f - 65.f;
    v.bornMargin = 260.f;
    v.wingHitsThatKill = Warrior_1::WING_HITS_THAT_KILL;
    v.flashOnWingKill = false;
    return v;
}

} // namespace

Warrior_1::Warrior_1() : EggBornBird(AssetModel_Neptune::looks(), birdValues()) {}

void Warrior_1::showState(std::string_view name) {
    endHitFlash();
    EggBornBird::showState(name);
}

// The body runs from c - 20 to c + 20: up to c + 10 is the bonus zone, the last 10 units are a
// plain kill, and the wings lie beyond. A hit at exactly c + 10 is still a bonus.
EggBornBird::HitZone Warrior_1::zoneOf(float x) const {
    const float c = WIDTH / 2.f;
    if (x < c - 20.f - SLACK)
        return HitZone::LeftWing;
    if (x > c + 20.f + SLACK)
        return HitZone::RightWing;
    if (x <= c + 10.f + SLACK)
        return HitZone::Bonus;
    return HitZone::Kill;
}

// With both wings gone, only the 40-unit body stays visible and in the box. With the right wing
// left, the box starts at c - 20 and is c - 100 wide, so it ends at 2c - 120, 120 units short of
// the outer edge; the other side mirrors this. The box keeps its vertical extent.
void Warrior_1::shapeWingLoss(const std::string& side) {
    const float w = objectWidth;
    const float h = objectHeight;
    const float c = w / 2.f;
    const bool otherShown = side == LEFT_WING ? _isRightWing : _isLeftWing;
    if (side == LEFT_WING)
        _isLeftWing = false;
    else
        _isRightWing = false;
    const float boxY = quadBounds->y(), boxH = quadBounds->height();
    if (!otherShown) {
        view->setClipRect({c - px(20), 0.f, px(40), h});
        setBox(c - px(20), boxY, px(40), boxH);
    } else if (side == LEFT_WING) {
        view->setClipRect({c - px(20), 0.f, w, h});
        setBox(c - px(20), boxY, c - px(100), boxH);
    } else {
        view->setClipRect({0.f, 0.f, c + px(20), h});
        setBox(px(120), boxY, c - px(100), boxH);
    }
}

void Warrior_1::attack1_start() {
    EggBornBird::attack1_start();
    showState("patrol-down");
    auto stage = PlayFieldLinks::playStage();
    float targetY = y();
    // The ship and the bird may have different parents, so the ship's y goes through global
    // coordinates into those of the bird's parent. Without a ship the target stays the bird's own
    // y and the dive's time is 0.
    if (stage && stage->ship) {
        const float shipY =
            stage->ship->parent() ? stage->ship->localToGlobal({0.f, 0.f}).y : stage->ship->y();
        targetY = parent() ? parent()->globalToLocal({0.f, shipY}).y : shipY;
    }
    // Whole body heights, halves up.
    const double heights = objectHeight > 0.f ? std::fabs(targetY - y()) / objectHeight : 0.0;
    // A distance of 2.4 heights counts as 2 and one of 2.5 as 3; below half a height the time is
    // 0.
    const double time = std::floor(heights + 0.5) * DIVE_TIME_PER_HEIGHT;
    auto dive = engine::makeTween(shared_from_this(), time);
    dive->animate(engine::TweenProperty::Y, targetY);
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    // A bird frozen or destroyed in mid-dive must not rejoin the squadron, hence the weak
    // reference and the isFreeze test.
    dive->onComplete([weak] {
        if (auto self = std::dynamic_pointer_cast<Warrior_1>(weak.lock()))
            if (!self->isFreeze)
                self->attack_1_complete();
    });
    tween = dive;
    PlayStage::ENEMIES_JUGGLER->add(dive);
}

void Warrior_1::attack_1_complete() {
    showState("patrol-up");
    if (auto stage = PlayFieldLinks::playStage())
        stage->returnToSquadron(std::dynamic_pointer_cast<AEnemy>(shared_from_this()));
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    PlayStage::ENEMIES_JUGGLER->delayCall(
        [weak] {
            if (auto self = std::dynamic_pointer_cast<Warrior_1>(weak.lock()))
                self->fire();
        },
        platform::Random::game().floatRange(0.0, DIVE_SHOT_DELAY), weak, FIRE_CALL);
}

} // namespace neptune
