/*
 * Builds a falling rock from its row and takes it from fall to removal. Showing "patrol" starts a
 * tween down past the screen, and the tween's end calls `freeze`, which parks the rock and may
 * take it out of the stage's collections. The row is read in the constructor only: what later
 * calls need is copied into members.
 */
#include "game/view/game/enemy/PlanetMeteorite.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/PlanetLooks.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/enemy/CentreHit.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/MovieClip.h"
#include "platform/Random.h"

PlanetMeteorite::PlanetMeteorite(const PlanetLooks& looks, const Row& row)
    : PlanetEnemy(looks, row.width, {}, false), _dumpName(row.dumpName),
      _leavesOnlyWhilePlaying(row.leavesOnlyWhilePlaying), _fallMin(row.fallMin), _fallMax(row.fallMax) {
    destroySound = "enemy-destroy";
    dropRate = DROP_RATE;
    // The parameter hides the accessor of the same name, hence `this->`. The look is made first
    // because its height sets the hit box.
    auto look = this->looks().image(row.texture, objectWidth);
    addView("patrol", look);
    setNominalHeight(look->height(), row.boxDivisor);
    if (row.explosion == Explosion::WarriorCentred) {
        _explosion = addExplosion(EXPLOSION_MARGIN);
        return;
    }
    _explosion = this->looks().clip(this->looks().sequence("phoenix2-explosion-"), 8.f, false, 0.f,
                                    static_cast<float>(ModelLocator::scaleValue(EXPLOSION_HEIGHT)));
    addView("explosion", _explosion);
    connectExplosion(_explosion);
    // PhoenixAtCorner needs no branch, as its clip stays where it was made. On the bottom edge, a
    // 130-wide clip on a 200-wide rock gets x = 100 - 65 = 35.
    if (row.explosion == Explosion::PhoenixOnBottomEdge) {
        _explosion->setX(objectWidth / 2.f - _explosion->width() / 2.f);
        _explosion->setY(objectHeight - _explosion->height());
    }
}

void PlanetMeteorite::showState(std::string_view name) {
    PlanetEnemy::showState(name);
    if (name != "patrol")
        return;
    const double time = platform::Random::game().floatRange(_fallMin, _fallMax);
    auto fall = engine::makeTween(shared_from_this(), time);
    fall->animate(engine::TweenProperty::Y, static_cast<float>(ModelLocator::landscapeHeight) + objectHeight);
    // Held weakly, so the callback does not keep the rock alive and does nothing once it is gone.
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    fall->onComplete([weak] {
        if (auto self = std::dynamic_pointer_cast<PlanetMeteorite>(weak.lock()))
            self->freeze();
    });
    tween = fall;
    PlayStage::ENEMIES_JUGGLER->add(fall);
}

void PlanetMeteorite::checkHit(PoolObject& bullet) {
    // With no look in the view, half the nominal width gives the centre line.
    CentreHit::report(*this, bullet, (view->numChildren() > 0 ? view->width() : objectWidth) / 2.f);
}

void PlanetMeteorite::freeze() {
    AEnemy::freeze();
    // The base parking has already run by now; only the removal is skipped.
    if (_leavesOnlyWhilePlaying && !ModelLocator::isPlaying)
        return;
    if (auto stage = PlayFieldLinks::playStage())
        stage->removeEnemy(this);
}
