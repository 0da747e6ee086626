/*
 * Ties the Mars enemies to the looks of the Mars art and hands the other arguments on unchanged.
 */
#include "game/view/game/enemy/mars/MarsEnemy.h"

#include "game/model/stage/AssetModel_Mars.h"

namespace mars {

MarsEnemy::MarsEnemy(float widthUnits, std::string bulletKind, bool followsFireOnState)
    : PlanetEnemy(AssetModel_Mars::looks(), widthUnits, std::move(bulletKind), followsFireOnState) {}

} // namespace mars
