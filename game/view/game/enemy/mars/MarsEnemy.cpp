#include "game/view/game/enemy/mars/MarsEnemy.h"

#include "game/model/ModelLocator.h"
#include "game/view/game/enemy/mars/MarsLooks.h"

#include "engine/display/MovieClip.h"

namespace mars {

MarsEnemy::MarsEnemy(float widthUnits, std::string bulletKind, bool followsFireOnState)
    : EarthEnemy(widthUnits, std::move(bulletKind), followsFireOnState) {}

void MarsEnemy::setNominalHeight(float height) {
    objectHeight = height;
    const float w = objectWidth / 1.2f, h = objectHeight / 1.2f;
    makeQuadBounds((objectWidth - w) / 2.f, (objectHeight - h) / 2.f, w, h);
}

void MarsEnemy::addExplosion(float marginUnits) {
    const float width = objectWidth + static_cast<float>(ModelLocator::scaleValue(marginUnits));
    auto explosion = MarsLooks::clip(MarsLooks::sequence("warrior-explosion-"), 8.f, false, width);
    explosion->setX(objectWidth / 2.f - explosion->width() / 2.f);
    explosion->setY(objectHeight / 2.f - explosion->height() / 2.f);
    addView("explosion", explosion);
    connectExplosion(explosion);
}

} // namespace mars
