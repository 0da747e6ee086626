#include "game/view/game/enemy/mars/MarsEnemy.h"

#include "game/model/stage/AssetModel_Mars.h"

namespace mars {

MarsEnemy::MarsEnemy(float widthUnits, std::string bulletKind, bool followsFireOnState)
    : PlanetEnemy(AssetModel_Mars::looks(), widthUnits, std::move(bulletKind), followsFireOnState) {}

void MarsEnemy::setNominalHeightInsetBox(float height) {
    objectHeight = height;
    const float w = objectWidth / 1.2f, h = objectHeight / 1.2f;
    makeQuadBounds((objectWidth - w) / 2.f, (objectHeight - h) / 2.f, w, h);
}

} // namespace mars
