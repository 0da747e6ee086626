#include "game/view/game/item/Pickup.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/util/ViewKit.h"
#include "game/view/game/ASpawner.h"
#include "game/view/game/Ship.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"

void Pickup::setLook(const std::string& lookName, std::shared_ptr<engine::DisplayObject> look) {
    objectWidth = look->width();
    objectHeight = look->height();
    addView(lookName, look);
    const auto w = toPx(160);
    const auto h = toPx(100);
    makeQuadBounds(objectWidth / 2.f - w / 2.f, objectHeight / 2.f - h / 2.f, w, h);
}

void Pickup::freeze() {
    PoolObject::freeze();
    PlayStage::STAGE_JUGGLER->remove(this);
    if (ASpawner* spawner = ownSpawner())
        spawner->removeObjectFromCollection(this);
}

void Pickup::startFall(double seconds) {
    // Taken again from its pool while in a magnet flight: the re-aiming stops with the fall.
    PlayStage::STAGE_JUGGLER->remove(this);
    std::weak_ptr<engine::DisplayObject> weakSelf = shared_from_this();
    if (!tween)
        tween = engine::makeTween(weakSelf, seconds);
    tween->reset(weakSelf, seconds);
    tween->animate(engine::TweenProperty::Y, y() + static_cast<float>(ModelLocator::landscapeHeight));
    // The tween's target is this pickup, and a tween calls back only while it holds its
    // target: the plain pointer is safe, and small enough to keep the call off the heap.
    tween->onComplete([self = this] { self->freeze(); });
    PlayStage::STAGE_JUGGLER->add(tween);
}

void Pickup::startMagnet() {
    PlayStage::STAGE_JUGGLER->add(asAnimatable());
}

void Pickup::advanceTime(double /*seconds*/) {
    const auto& ship = AssetModel::ship;
    if (!ship || isFreeze)
        return;
    std::weak_ptr<engine::DisplayObject> weakSelf = shared_from_this();
    if (!tween)
        tween = engine::makeTween(weakSelf, MAGNET_TIME);
    // One tween, restarted every frame towards where the ship is now. It stays on the
    // scheduler: taking it off and adding it again would put it behind this frame's advance
    // each time, and it would never move the pickup at all.
    tween->reset(weakSelf, MAGNET_TIME);
    tween->moveTo(ship->x(), ship->y());
    PlayStage::STAGE_JUGGLER->add(tween);
}
