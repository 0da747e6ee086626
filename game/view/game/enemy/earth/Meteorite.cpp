#include "game/view/game/enemy/earth/Meteorite.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/model/stage/AssetModel_Earth.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/PlanetLooks.h"

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/AssetManager.h"
#include "platform/Random.h"

namespace earth {

Meteorite::Meteorite() : PlanetEnemy(AssetModel_Earth::looks(), WIDTH, {}, false) {
    dropRate = 0.15;
    auto look = looks().image("meteorite-1", objectWidth);
    addView("patrol", look);
    setNominalHeight(look->height());
    addExplosion(70.f);
}

void Meteorite::showState(std::string_view name) {
    PlanetEnemy::showState(name);
    if (name != "patrol")
        return;
    const double time = platform::Random::game().floatRange(FALL_MIN, FALL_MAX);
    auto fall = engine::makeTween(shared_from_this(), time);
    fall->animate(engine::TweenProperty::Y, static_cast<float>(ModelLocator::landscapeHeight) + objectHeight);
    std::weak_ptr<engine::DisplayObject> weak = shared_from_this();
    fall->onComplete([weak] {
        if (auto self = std::dynamic_pointer_cast<Meteorite>(weak.lock()))
            self->freeze();
    });
    tween = fall;
    AStage::ENEMIES_JUGGLER->add(fall);
}

void Meteorite::checkHit(PoolObject& bullet) {
    auto stage = PlayFieldLinks::stage();
    auto self = std::static_pointer_cast<AEnemy>(std::dynamic_pointer_cast<Meteorite>(shared_from_this()));
    const float x = globalToLocal(bullet.localToGlobal({0.f, 0.f})).x;
    const float c = objectWidth / 2.f;
    const float band = static_cast<float>(ModelLocator::scaleValue(CENTRE_BAND));
    const bool centre = x >= c - band && x <= c + band;
    if (centre && AssetModel::aManager)
        AssetModel::aManager->playSound("bonus-hit-bird", 0.0, 0, 0.7f);
    if (stage)
        stage->enemyKilled(self, centre);
}

void Meteorite::destroy() {
    AEnemy::destroy();
    if (AssetModel::aManager)
        AssetModel::aManager->playSound("enemy-destroy");
}

void Meteorite::freeze() {
    AEnemy::freeze();
    if (ModelLocator::isPlaying)
        if (auto stage = PlayFieldLinks::stage())
            stage->removeEnemy(this);
}

} // namespace earth
