/*
 * Takes a coin from the pool, wakes it at the given point and adds it to the layer and, unless
 * released, to the collection.
 */
#include "game/view/game/stage/CoinsSpawner.h"

#include "game/model/AssetModel.h"
#include "game/view/game/item/Coin.h"

#include "engine/display/DisplayObjectContainer.h"

void CoinsSpawner::spawn(engine::Point point) {
    auto coin = AssetModel::getCoin();
    coin->unfreezePoint = point;
    coin->unfreeze();
    coin->spawn_from_enemy();
    if (auto layer = wrapper.lock())
        layer->addChild(coin);
    if (!isReleased())
        collection.push_back(coin);
}
