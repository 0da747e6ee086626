/*
 * Builds the divers' looks, hit box and explosion, and supplies the moves their flights are made
 * of. A flight with a dive goes from `dive` through the private `attack1_2` to the subclass's
 * `attack1_3`, which is expected to start the exit with `leaveBy`; a subclass may also call
 * `leaveBy` at once and skip the dive. The tweens run on the shared enemies juggler, and the
 * exit's end calls `freeze`.
 */
#include "game/view/game/enemy/uranus/Diver.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Uranus.h"
#include "game/model/stage/PlanetLooks.h"
#include "game/util/ViewKit.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/MovieClip.h"
#include "platform/Random.h"

namespace uranus {

namespace {
float px(float units) {
    return static_cast<float>(ModelLocator::scaleValue(units));
}
} // namespace

Diver::Diver(float widthUnits, std::initializer_list<Look> list, float boxDivisor, float explosionUnits)
    : PlanetEnemy(AssetModel_Uranus::looks(), widthUnits, {}, false) {
    destroySound = "enemy-destroy";
    dropRate = DROP_RATE;
    const float h = objectWidth; // every look as tall as the class is wide
    for (const Look& l : list)
        addView(l.state, looks().image(l.texture, 0.f, h));
    objectHeight = h;
    // The box is centred by halving both widths: 250 units with a divisor of 1.9 give a box about
    // 131.6 units wide, starting about 59.2 from the left.
    const float boxWidth = px(widthUnits / boxDivisor);
    makeQuadBounds(objectWidth / 2.f - boxWidth / 2.f, 0.f, boxWidth, objectHeight);
    auto explosion =
        looks().clip(looks().sequence("phoenix2-explosion-"), 8.f, false, 0.f, px(explosionUnits));
    explosion->setX(objectWidth / 2.f - explosion->width() / 2.f);
    addView("explosion", explosion);
    connectExplosion(explosion);
}

void Diver::freeze() {
    PlanetEnemy::freeze();
    if (auto stage = PlayFieldLinks::playStage())
        stage->removeEnemy(this);
}

void Diver::dive(int kMin, int kMax, double secondsPerK) {
    auto& rnd = platform::Random::game();
    const int k = rnd.intRange(kMin, kMax);
    // The target is an absolute y, so the starting height changes the speed of the dive but not
    // where it ends. With a screen 1080 high and a top of 200 pixels, it falls between 200 and
    // 740.
    const float top = px(DIVE_TOP);
    const float to = static_cast<float>(
        rnd.floatRange(top, static_cast<float>(ModelLocator::landscapeHeight) / 2.f + top));
    auto tw = engine::makeTween(shared_from_this(), k * secondsPerK, engine::Transitions::easeOut);
    tw->animate(engine::TweenProperty::Y, to);
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    tw->onComplete([weak] {
        if (auto self = std::dynamic_pointer_cast<Diver>(weak.lock()))
            self->attack1_2();
    });
    tween = tw;
    PlayStage::ENEMIES_JUGGLER->add(tw);
}

// The dive's tweens are cleared before the virtual step, so they cannot compete for y with the
// exit tween that step adds.
void Diver::attack1_2() {
    PlayStage::ENEMIES_JUGGLER->removeTweens(this);
    attack1_3();
}

// The end point is worked out from the position at the time of the call, so call this only once
// the diver stands where the exit should begin. With a `dx` of zero, x is left out of the tween
// altogether.
void Diver::leaveBy(float dx, float dy, double seconds, engine::Transition transition) {
    auto tw = engine::makeTween(shared_from_this(), seconds, transition);
    if (dx != 0.f)
        tw->animate(engine::TweenProperty::X, x() + dx);
    tw->animate(engine::TweenProperty::Y, y() + dy);
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    tw->onComplete([weak] {
        // `freeze` is virtual, so a subclass's own parking work runs here too.
        if (auto self = std::dynamic_pointer_cast<Diver>(weak.lock()))
            self->freeze();
    });
    tween = tw;
    PlayStage::ENEMIES_JUGGLER->add(tw);
}

void Diver::shoot(const std::string& kind, engine::Point local) {
    if (isFreeze)
        return;
    auto stage = PlayFieldLinks::playStage();
    if (!stage || !stage->bulletSpawner)
        return;
    // The muzzle point goes through global coordinates into the stage's frame, the one in which
    // the spawner is given its position.
    stage->bulletSpawner->spawnBullet(kind, stage->globalToLocal(localToGlobal(local)));
}

} // namespace uranus
