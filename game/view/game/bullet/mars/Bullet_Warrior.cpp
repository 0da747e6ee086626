#include "game/view/game/bullet/mars/Bullet_Warrior.h"

#include "game/model/ModelLocator.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/enemy/mars/MarsLooks.h"
#include "game/view/game/stage/AStage.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"

namespace mars {

namespace {

void leaveCollection(const PoolObject* bullet) {
    if (auto stage = PlayFieldLinks::stage())
        if (stage->bulletSpawner)
            stage->bulletSpawner->removeObjectFromCollection(bullet);
}

} // namespace

Bullet_Warrior::Bullet_Warrior() {
    id = ModelLocator::BULLET_WARRIOR_MARS;
    auto look = MarsLooks::image("warrior-bullet", 0.f, static_cast<float>(ModelLocator::scaleValue(HEIGHT)));
    objectWidth = look->width();
    objectHeight = look->height();
    addView("patrol", look);
}

void Bullet_Warrior::unfreeze() {
    // Handed out again in flight: the spawner appends it after this call, so its old entry goes
    // now, and the base's unfreeze cancels the old flight.
    if (!isFreeze)
        leaveCollection(this);
    PoolObject::unfreeze();
    showState("patrol");
    auto flight = std::make_shared<engine::Tween>(shared_from_this(), SPEED * 2.0);
    flight->animate(engine::TweenProperty::Y, y() + 2.f * static_cast<float>(ModelLocator::landscapeHeight));
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    flight->onComplete([weak] {
        if (auto self = std::dynamic_pointer_cast<Bullet_Warrior>(weak.lock()))
            self->freeze();
    });
    tween = flight;
    AStage::BULLETS_JUGGLER->add(flight);
}

void Bullet_Warrior::freeze() {
    PoolObject::freeze();
    leaveCollection(this);
}

} // namespace mars
