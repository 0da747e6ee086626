#pragma once

#include "game/view/IGarbage.h"

#include <memory>
#include <vector>

namespace engine {
class DisplayObjectContainer;
}
class AssetModel;
class ModelLocator;
class PoolObject;

/// The base of the stage's spawners: hands pooled objects out onto one layer and keeps the
/// collection of those still live, in spawn order (an object may be in it twice: pools are rings).
class ASpawner : public IGarbage {
public:
    explicit ASpawner(std::shared_ptr<engine::DisplayObjectContainer> wrapper);
    ~ASpawner() override;

    /// Removes every occurrence of `object`; nothing once the spawner is released.
    void removeObjectFromCollection(const PoolObject* object);
    /// Parks every collected object, the last first, then drops the collection and the layer.
    void garbage() override;
    bool isReleased() const { return _released; }

    std::vector<std::shared_ptr<PoolObject>> collection;
    std::weak_ptr<engine::DisplayObjectContainer> wrapper;
    ModelLocator& model;
    AssetModel& am;

protected:
    /// Puts `object` at `point` into play on the layer and, when `collect`, into the collection.
    void bringIn(const std::shared_ptr<PoolObject>& object, float x, float y, bool collect = true);

private:
    bool _released = false;
};
