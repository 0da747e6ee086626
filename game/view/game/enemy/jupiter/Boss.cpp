/*
 * Builds the Jupiter boss and handles its hits, volleys, death and parking. The level queues
 * volleys on the shared enemies juggler, and each one calls `fire` when its delay is over. Death
 * and parking both cancel what is still queued. The descent methods only compute positions; they
 * do not move the boss.
 */
#include "game/view/game/enemy/jupiter/Boss.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Jupiter.h"
#include "game/model/stage/PlanetLooks.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/enemy/HitFlash.h"
#include "game/view/game/enemy/MultiHit.h"
#include "game/view/game/stage/CoinsSpawner.h"
#include "game/view/game/stage/CrystalSpawner.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/animation/Juggler.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"

#include <algorithm>

namespace jupiter {

namespace {
float px(float units) {
    return static_cast<float>(ModelLocator::scaleValue(units));
}
} // namespace

Boss::Boss() : PlanetEnemy(AssetModel_Jupiter::looks(), WIDTH, ModelLocator::BULLET_WARRIOR_JUPITER, false) {
    dropRate = DROP_RATE;
    auto look = looks().image("boss", objectWidth);
    addView("patrol", look);
    objectHeight = look->height();
    // The box starts 30 units down and is half as high as the picture, so `setNominalHeight`,
    // which centres its box, is not used.
    makeQuadBounds(0.f, px(BOX_TOP), objectWidth, objectHeight / 2.f);

    auto explosion =
        looks().clip(looks().sequence("phoenix2-explosion-"), 8.f, false, 0.f, px(EXPLOSION_HEIGHT));
    addView("explosion", explosion);
    connectExplosion(explosion);

    // The hit flash is laid over the current look, never shown as a state.
    _flash = looks().clip(looks().sequence("phoenix2-explosion-"), 12.f, false, 0.f, px(FLASH_HEIGHT));
    _flash->setName("custom-explosion");
    _flash->setX(objectWidth / 2.f - _flash->width() / 2.f);
    _flash->setY(px(BOX_TOP));
    HitFlash::endsWhenPlayed(_flash);
}

void Boss::onHit() {
    PlanetEnemy::onHit();
    // The `MultiHit` is made anew for each hit, so the running count has to live in the boss,
    // where `freeze` clears it.
    if (!MultiHit{HITS}.hit(*this))
        showHitFlash();
}

void Boss::showHitFlash() {
    HitFlash::restart(_flash, *view);
}

void Boss::fire() {
    if (isFreeze)
        return;
    auto stage = PlayFieldLinks::playStage();
    if (!stage || !stage->bulletSpawner || view->numChildren() == 0)
        return;
    const float w = view->width();
    const float y = view->height() / 2.f;
    // Two muzzles near each side and three about the middle. For a look 600 units wide they stand
    // at 50, 70, 320, 300, 280, 550 and 530.
    for (float x : {px(50), px(70), w / 2.f + px(20), w / 2.f, w / 2.f - px(20), w - px(50), w - px(70)})
        stage->bulletSpawner->spawnBullet(_bulletKind, stage->globalToLocal(localToGlobal({x, y})));
}

void Boss::destroy() {
    const float w = view->numChildren() > 0 ? view->width() : objectWidth;
    // The drop points are fixed in global coordinates before the base kill runs, so nothing it
    // does to the look or position can shift them.
    const engine::Point left = localToGlobal({0.f, 0.f});
    const engine::Point middle = localToGlobal({w / 2.f, 0.f});
    const engine::Point right = localToGlobal({w, 0.f});
    PlanetEnemy::destroy();
    cancelVolleys();
    PlayFieldLinks::unlockAchievement(ACHIEVEMENT);
    if (auto stage = PlayFieldLinks::playStage()) {
        if (stage->crystalSpawner)
            for (const engine::Point& p : {left, middle, right})
                stage->crystalSpawner->spawn(stage->globalToLocal(p));
        // All nine coins start from the same middle point; the crystals take one point each.
        if (stage->coinsSpawner)
            for (int i = 0; i < 9; ++i)
                stage->coinsSpawner->spawn(stage->globalToLocal(middle));
    }
    if (AssetModel::aManager)
        AssetModel::aManager->playSound("dinosaur_die_02");
}

void Boss::freeze() {
    PlanetEnemy::freeze();
    hitCount = 0;
    // The parked check in `fire` is not enough: a volley left in the queue could go off after the
    // boss is back in play.
    cancelVolleys();
    HitFlash::stop(_flash.get());
}

void Boss::queueVolley(double delay) {
    // The weak pointer lets a volley lapse if the boss is gone. The call is queued under this boss
    // and the tag, the pair that `cancelVolleys` removes by.
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    PlayStage::ENEMIES_JUGGLER->delayCall(
        [weak] {
            if (auto self = std::dynamic_pointer_cast<Boss>(weak.lock()))
                self->fire();
        },
        delay, weak, VOLLEY_TAG);
}

void Boss::cancelVolleys() {
    PlayStage::ENEMIES_JUGGLER->removeDelayedCalls(static_cast<const engine::DisplayObject*>(this),
                                                   VOLLEY_TAG);
}

bool Boss::hasQueuedVolleys() const {
    return PlayStage::ENEMIES_JUGGLER->containsDelayedCalls(static_cast<const engine::DisplayObject*>(this),
                                                            VOLLEY_TAG);
}

float Boss::descentFloor() const {
    // The ship's line under finger or joystick steering, the higher of the two.
    const float shipLine = static_cast<float>(ModelLocator::landscapeHeight) - px(500);
    // In design units, a screen 1536 high and a boss 300 high give 1536 - 500 - 300 - 100 = 636.
    return shipLine - objectHeight - px(FLOOR_GAP);
}

float Boss::nextDescentY(float y) const {
    // With that floor and height, y = 100 goes to 400, y = 500 stops at 636, and y = 700, already
    // past the floor, stays at 700 because of the outer `max`.
    return std::max(y, std::min(y + objectHeight, descentFloor()));
}

} // namespace jupiter
