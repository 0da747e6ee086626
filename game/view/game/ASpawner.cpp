#include "game/view/game/ASpawner.h"

#include "game/model/AssetModel.h"
#include "game/model/ModelLocator.h"
#include "game/view/game/PoolObject.h"

#include <algorithm>

ASpawner::ASpawner(std::shared_ptr<engine::DisplayObjectContainer> layer)
    : wrapper(layer), model(ModelLocator::getInstance()), am(AssetModel::getInstance()) {
    collection.reserve(64);
}

ASpawner::~ASpawner() = default;

void ASpawner::removeObjectFromCollection(const PoolObject* object) {
    if (_released)
        return;
    for (auto i = collection.size(); i-- > 0;) {
        if (i < collection.size() && collection[i].get() == object)
            collection.erase(collection.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void ASpawner::garbage() {
    // Each park takes the object out of the list, possibly more than one entry: take the last
    // one each time until the list is empty, and force the park of an unhit piercing bullet.
    while (!collection.empty()) {
        auto object = collection.back();
        collection.pop_back();
        if (object->isSuperWeapon)
            object->hitCount = 1;
        object->freeze();
    }
    _released = true;
    collection.clear();
    wrapper.reset();
}

void ASpawner::bringIn(const std::shared_ptr<PoolObject>& object, float x, float y, bool collect) {
    object->unfreezePoint = {x, y};
    object->unfreeze();
    if (auto layer = wrapper.lock())
        layer->addChild(object);
    if (collect && !_released)
        collection.push_back(object);
}
