#pragma once

#include "game/view/IGarbage.h"

#include "engine/display/DisplayObjectContainer.h"
#include "engine/events/EventDispatcher.h"

#include <string>

namespace engine {
class Event;
}
class AssetModel;
class ModelLocator;

/// The base of the planet stage controllers: the missing-atlas guard, the next-record widget
/// and the gear icons; each controller loads its planet's art and builds its levels in turn.
class AStagesController : public engine::Sprite, public IGarbage {
public:
    AStagesController();
    ~AStagesController() override;

    /// Runs when the controller is first added to the display; the base stops listening.
    virtual void preinitialize(engine::Event* event);
    /// Records the level, guards the planet's art, shows the next-record widget and gear icons.
    /// Overrides return at once when `proceed` is cleared.
    virtual void setStage(const std::string& level);
    void garbage() override;

    /// True while a level may be built: the planet's art is there and the run has a life left.
    bool canBuildStage() const;

    bool proceed = true;
    ModelLocator& model;
    AssetModel& am;

protected:
    /// Whether the current planet's asset manager exists (each planet controller answers).
    virtual bool hasPlanetAssets() const { return true; }

private:
    engine::ListenerId _addedListener = 0;
};
