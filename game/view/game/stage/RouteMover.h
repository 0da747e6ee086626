#pragma once

#include "game/view/game/stage/RouteStep.h"

#include <memory>
#include <string>

namespace engine {
class DisplayObject;
class Tween;
} // namespace engine

/// What a route plays on: an enemy (attack path) or a squadron's formation container (chain).
class RouteMover {
public:
    virtual ~RouteMover() = default;
    /// The node the step tweens.
    virtual std::shared_ptr<engine::DisplayObject> routeNode() = 0;
    /// Nominal size in pixels (duration rules and moves in multiples of the size).
    virtual float routeObjectWidth() const = 0;
    virtual float routeObjectHeight() const = 0;
    /// The kind's own width constant in design units (moves given as k W).
    virtual float routeKindWidth() const = 0;
    /// Shows a step's look (an enemy's own showState, or every member in formation).
    virtual void routeShowLook(const std::string& look) = 0;
    /// One shot.
    virtual void routeFire() = 0;
    /// Keeps the step's tween (`tween` of the enemy, or the squadron's tween field).
    virtual void routeStoreTween(const std::shared_ptr<engine::Tween>& tween) = 0;
    /// The route's end: rejoin the formation, park, or nothing.
    virtual void routeEnd(RouteNext::Kind end) = 0;
    /// A patrol leg of the level (squadron chains only).
    virtual void routeLeg(const std::string& leg) = 0;
};
