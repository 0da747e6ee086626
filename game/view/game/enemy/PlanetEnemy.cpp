/*
 * Common base for enemies drawn from a planet's looks: it sets the scaled width, helps subclasses
 * build box and explosion, and fires bullets from the current look. A state change reaches
 * `showState`, which passes the name to the fire rule if the class follows it.
 */
#include "game/view/game/enemy/PlanetEnemy.h"

#include "game/model/ModelLocator.h"
#include "game/model/stage/PlanetLooks.h"
#include "game/view/game/PlayFieldLinks.h"
#include "game/view/game/bullet/BulletSpawner.h"
#include "game/view/game/stage/PlayStage.h"

#include "engine/display/MovieClip.h"

PlanetEnemy::PlanetEnemy(const PlanetLooks& looks, float widthUnits, std::string bulletKind,
                         bool followsFireOnState)
    : _bulletKind(std::move(bulletKind)), _followsRule(followsFireOnState), _looks(looks) {
    kindWidth = widthUnits;
    objectWidth = static_cast<float>(ModelLocator::scaleValue(widthUnits));
}

// `height` is taken as already scaled, unlike the unit arguments elsewhere. A 100 x 80 body with
// divisor 2 gets a 50 x 40 box at (25, 20).
void PlanetEnemy::setNominalHeight(float height, float boxDivisor) {
    objectHeight = height;
    const float w = objectWidth / boxDivisor, h = objectHeight / boxDivisor;
    makeQuadBounds((objectWidth - w) / 2.f, (objectHeight - h) / 2.f, w, h);
}

// Centres on `objectHeight`, so the height must be set before this call.
std::shared_ptr<engine::MovieClip> PlanetEnemy::addExplosion(float marginUnits, const std::string& prefix) {
    const float width = objectWidth + static_cast<float>(ModelLocator::scaleValue(marginUnits));
    auto explosion = _looks.clip(_looks.sequence(prefix), 8.f, false, width);
    explosion->setX(objectWidth / 2.f - explosion->width() / 2.f);
    explosion->setY(objectHeight / 2.f - explosion->height() / 2.f);
    addView("explosion", explosion);
    connectExplosion(explosion);
    return explosion;
}

engine::Point PlanetEnemy::muzzle() const {
    // The middle of the look's top edge; with no look shown, the enemy's own origin.
    const float lookWidth = view->numChildren() > 0 ? view->width() : 0.f;
    return localToGlobal({lookWidth / 2.f, 0.f});
}

void PlanetEnemy::fire() {
    if (isFreeze)
        return;
    auto stage = PlayFieldLinks::playStage();
    if (!stage || !stage->bulletSpawner)
        return;
    // The muzzle is in global coordinates, while the spawner is given a point in the stage's own.
    stage->bulletSpawner->spawnBullet(_bulletKind, stage->globalToLocal(muzzle()));
}

void PlanetEnemy::showState(std::string_view name) {
    AEnemy::showState(name);
    if (_followsRule)
        _rule.apply(*this, name);
}
