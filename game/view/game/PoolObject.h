#pragma once

#include "game/view/IGarbage.h"

#include "engine/animation/Animatable.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/geom/Point.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Quad;
class Tween;
} // namespace engine
class AssetModel;
class ModelLocator;

/// The base of every pooled game object: built once into a pool, parked far off screen while out
/// of play (`freeze`), brought into play at `unfreezePoint` (`unfreeze`), showing one named look
/// at a time (`showState`). Its origin is the top-left corner of its looks. It never takes touches.
class PoolObject : public engine::Sprite, public engine::Animatable, public IGarbage {
public:
    PoolObject();
    ~PoolObject() override;

    /// Parks the object: out of play, at `freezePoint`, opaque, view hidden, detached.
    /// An unhit piercing bullet (`isSuperWeapon`, `hitCount` != 1) refuses and stays in play.
    virtual void freeze();
    /// Brings the object into play at `unfreezePoint`; the caller adds it to a layer.
    virtual void unfreeze();
    /// Shows the look named `name` (the one look of that name in `views`); "invisible" shows none.
    virtual void showState(std::string_view name);
    /// Removes only the last child of `view` (a frame animation also leaves the enemies scheduler).
    void removeAllViewChild();
    void garbage() override;
    void advanceTime(double seconds) override;

    /// This object as a scheduler member (the same object, shared ownership).
    std::shared_ptr<engine::Animatable> asAnimatable();
    /// Removes this object's tweens from the three stage schedulers.
    void cancelOwnTweens();

    engine::Point freezePoint;
    engine::Point unfreezePoint;
    bool isFreeze = true;
    bool isCollision = false;
    std::string state;
    std::shared_ptr<engine::Tween> tween;
    std::string id;
    float objectWidth = 0.f;
    float objectHeight = 0.f;
    std::shared_ptr<engine::Quad> quadBounds;
    bool isSuperWeapon = false;
    int hitCount = 0;
    std::shared_ptr<engine::Sprite> view;
    ModelLocator& model;
    AssetModel& am;
    std::vector<std::shared_ptr<engine::DisplayObject>> views;

protected:
    /// Builds the hit box: an invisible rectangle of `w` x `h` pixels at (x, y), above the view.
    void makeQuadBounds(float x, float y, float w, float h);
    /// Adds a look under `name` (the node's name becomes the look's name).
    void addView(const std::string& name, std::shared_ptr<engine::DisplayObject> look);
};
