#include "game/view/game/enemy/PlanetMeteorite.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/PlanetLooks.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/MovieClip.h"
#include "platform/Random.h"

PlanetMeteorite::PlanetMeteorite(const PlanetLooks& looks, float widthUnits, const std::string& texture,
                                 bool leavesOnlyWhilePlaying)
    : PlanetEnemy(looks, widthUnits, {}, false), _leavesOnlyWhilePlaying(leavesOnlyWhilePlaying) {
    dropRate = DROP_RATE;
    auto look = this->looks().image(texture, objectWidth);
    addView("patrol", look);
    setNominalHeight(look->height());
    // The explosion stands at the rock's top-left corner.
    auto explosion = this->looks().clip(this->looks().sequence("phoenix2-explosion-"), 8.f, false, 0.f,
                                        static_cast<float>(ModelLocator::scaleValue(EXPLOSION_HEIGHT)));
    addView("explosion", explosion);
    connectExplosion(explosion);
}

void PlanetMeteorite::showState(const std::string& name) {
    PlanetEnemy::showState(name);
    if (name != "patrol")
        return;
    const double time = platform::Random::game().floatRange(FALL_MIN, FALL_MAX);
    auto fall = std::make_shared<engine::Tween>(shared_from_this(), time);
    fall->animate(engine::TweenProperty::Y, static_cast<float>(ModelLocator::landscapeHeight) + objectHeight);
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    fall->onComplete([weak] {
        if (auto self = std::dynamic_pointer_cast<PlanetMeteorite>(weak.lock()))
            self->freeze();
    });
    tween = fall;
    AStage::ENEMIES_JUGGLER->add(fall);
}

void PlanetMeteorite::checkHit(PoolObject& bullet) {
    auto stage = PlayFieldLinks::stage();
    auto self =
        std::static_pointer_cast<AEnemy>(std::dynamic_pointer_cast<PlanetMeteorite>(shared_from_this()));
    const float x = globalToLocal(bullet.localToGlobal({0.f, 0.f})).x;
    const float c = (view->numChildren() > 0 ? view->width() : objectWidth) / 2.f;
    // Both ends belong to the band; a hair of slack keeps them there through the coordinate
    // round trip.
    const float band = static_cast<float>(ModelLocator::scaleValue(CENTRE_BAND)) + 1e-3f;
    const bool centre = x >= c - band && x <= c + band;
    if (centre && AssetModel::aManager)
        AssetModel::aManager->playSound("bonus-hit-bird", 0.0, 1, 0.7f);
    if (stage)
        stage->enemyKilled(self, centre);
}

void PlanetMeteorite::destroy() {
    AEnemy::destroy();
    if (AssetModel::aManager)
        AssetModel::aManager->playSound("enemy-destroy");
}

void PlanetMeteorite::freeze() {
    AEnemy::freeze();
    if (_leavesOnlyWhilePlaying && !ModelLocator::isPlaying)
        return;
    if (auto stage = PlayFieldLinks::stage())
        stage->removeEnemy(this);
}
