/*
 * Flies the Saturn boss's bullet: each unfreeze starts one eased tween that carries it down a
 * screen height, drifts it to a random side and fades it in. When the tween completes, freeze
 * parks the bullet and takes it out of the stage's collection.
 */
#include "game/view/game/bullet/saturn/Bullet_Boss.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Saturn.h"
#include "game/model/stage/PlanetLooks.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "platform/Random.h"

namespace {

void leaveCollection(const PoolObject* bullet) {
    if (auto stage = PlayFieldLinks::playStage())
        if (stage->bulletSpawner)
            stage->bulletSpawner->removeObjectFromCollection(bullet);
}

} // namespace

Bullet_Boss::Bullet_Boss() {
    id = ModelLocator::BULLET_BOSS_SATURN;
    // Drawn at construction, not per shot, so reusing a pooled bullet does not draw a new flight
    // time.
    SPEED = platform::Random::game().floatRange(SPEED_MIN, SPEED_MAX);
    auto look = AssetModel_Saturn::looks().image("bullet-boss", 0.f,
                                                 static_cast<float>(ModelLocator::scaleValue(HEIGHT)));
    objectWidth = look->width();
    objectHeight = look->height();
    addView("patrol", look);
}

void Bullet_Boss::unfreeze() {
    // Handed out again in flight: the old entry and the old flight go, one spawn owns one flight.
    if (!isFreeze)
        leaveCollection(this);
    // An old tween left running would pull the same bullet towards its former target and could
    // freeze it in mid-flight.
    PlayStage::BULLETS_JUGGLER->removeTweens(this);
    PoolObject::unfreeze();
    showState("patrol");
    // The last flight may have ended at full opacity, so the fade has to be reset to half here.
    setAlpha(0.5f);
    const float drift = static_cast<float>(ModelLocator::scaleValue(DRIFT));
    const bool right = platform::Random::game().boolean(0.5);
    auto flight = engine::makeTween(shared_from_this(), SPEED, engine::Transitions::easeInOut);
    // The targets are relative to the current position: from y = 100 on a screen 800 high, the
    // flight ends at 900.
    flight->animate(engine::TweenProperty::Y, y() + static_cast<float>(ModelLocator::landscapeHeight));
    flight->animate(engine::TweenProperty::X, x() + (right ? drift : -drift));
    flight->animate(engine::TweenProperty::Alpha, 1.f);
    // The bullet keeps the tween, so the callback holds it weakly to avoid an ownership cycle.
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    flight->onComplete([weak] {
        if (auto self = std::dynamic_pointer_cast<Bullet_Boss>(weak.lock()))
            self->freeze();
    });
    tween = flight;
    PlayStage::BULLETS_JUGGLER->add(flight);
}

void Bullet_Boss::freeze() {
    PoolObject::freeze();
    leaveCollection(this);
}
