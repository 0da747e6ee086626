/*
 * Brings an upgrade pickup into play at a point, taking it from the pool that matches the
 * requested kind.
 */
#include "game/view/game/stage/UpgradesSpawner.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/view/game/item/Upgrade_Autofire.h"
#include "game/view/game/item/Upgrade_Doubleshot.h"
#include "game/view/game/item/Upgrade_Quadshot.h"
#include "game/view/game/item/Upgrade_Tripleshot.h"

void UpgradesSpawner::spawn(const std::string& kind, engine::Point point) {
    // At the cap the request is dropped, not queued, and no pickup is taken from a pool.
    if (collection.size() >= MAX_IN_PLAY)
        return;
    std::shared_ptr<PoolObject> pickup;
    if (kind == ModelLocator::SHIP_BULLET_DOUBLE)
        pickup = AssetModel::getUpgrade_Doubleshot();
    else if (kind == ModelLocator::SHIP_BULLET_TRIPLE)
        pickup = AssetModel::getUpgrade_Tripleshot();
    else if (kind == ModelLocator::SHIP_BULLET_QUAD)
        pickup = AssetModel::getUpgrade_Quadshot();
    else if (kind == ModelLocator::SHIP_AUTOFIRE)
        pickup = AssetModel::getUpgrade_Autofire();
    // A kind that matches none of the four leaves this null, and nothing appears.
    if (pickup)
        bringIn(pickup, point.x, point.y);
}
