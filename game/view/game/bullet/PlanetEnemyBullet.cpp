#include "game/view/game/bullet/PlanetEnemyBullet.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/PlanetLooks.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"

PlanetEnemyBullet::PlanetEnemyBullet(const PlanetLooks& looks, EnemyBulletRow row) : _row(std::move(row)) {
    id = _row.kind;
    auto look =
        looks.image(_row.texture, 0.f, static_cast<float>(ModelLocator::scaleValue(_row.heightUnits)));
    objectWidth = look->width();
    objectHeight = look->height();
    addView("patrol", look);
}

namespace {

void leaveCollection(const PoolObject* bullet) {
    if (auto stage = PlayFieldLinks::playStage())
        if (stage->bulletSpawner)
            stage->bulletSpawner->removeObjectFromCollection(bullet);
}

} // namespace

void PlanetEnemyBullet::unfreeze() {
    // Handed out again in flight: the spawner adds it to its collection after this call, so
    // the old entry goes now and the old flight with the base's tween cancel.
    if (!isFreeze)
        leaveCollection(this);
    PoolObject::unfreeze();
    showState("patrol");
    // One flight tween per bullet, reset for each shot: a pooled bullet allocates nothing.
    if (!tween)
        tween = engine::makeTween(std::weak_ptr<engine::DisplayObject>{}, 0.0);
    tween->reset(shared_from_this(), speed() * 2.0, engine::Transitions::linear);
    tween->animate(engine::TweenProperty::Y, y() + 2.f * static_cast<float>(ModelLocator::landscapeHeight));
    // The target is this bullet, held while the tween calls back: `this` is safe here.
    tween->onComplete([this] { freeze(); });
    PlayStage::BULLETS_JUGGLER->add(tween);
}

void PlanetEnemyBullet::freeze() {
    PoolObject::freeze();
    leaveCollection(this);
}
