/*
 * Takes a crystal from the pool and hands it to bringIn at the point.
 */
#include "game/view/game/stage/CrystalSpawner.h"

#include "game/model/AssetModel.h"
#include "game/view/game/item/Crystal.h"

void CrystalSpawner::spawn(engine::Point point) {
    bringIn(AssetModel::getCRYSTAL(), point.x, point.y);
}
