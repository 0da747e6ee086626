#pragma once

#include "game/view/game/PoolObject.h"
#include "game/view/game/stage/RouteMover.h"
#include "game/view/game/stage/RouteStep.h"

#include "engine/geom/Point.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Event;
} // namespace engine

/// The base of every enemy: the kill with its drops and explosion, the fire hook, seven attack
/// hooks, the bezier entry and the line-path entry. An enemy plays its attack paths (route
/// tables) through `playRoute`.
class AEnemy : public PoolObject, public RouteMover {
public:
    /// An enemy's line-path entry: the points of a polyline in the enemy's parent frame.
    using Path = std::vector<engine::Point>;

    AEnemy();
    ~AEnemy() override;

    virtual void onHit();
    virtual void destroy();
    virtual void destroyWithoutExplosion();
    virtual void onDestroyAnimationComplete(engine::Event& event);
    void freeze() override;
    virtual void fire() {}
    /// The bezier entry on the tweening library's clock, through `points`, ending on the last.
    virtual void spawn(double duration, double delay, double curviness, double timeResolution,
                       std::span<const engine::Point> points);
    /// The line-path entry along `path` (parent frame), on the tweening library's clock.
    void spawnThroughPoints(const Path& path, double duration, double delay);
    virtual void attack1_start() {}
    virtual void attack2_start() {}
    virtual void attack3_start() {}
    virtual void attack4_start() {}
    virtual void attack5_start() {}
    virtual void attack6_start() {}
    virtual void attack7_start() {}

    /// True for the one kind a ram in squadron 1 never takes (the Saturn boss overrides it).
    virtual bool isSparedByRams() const { return false; }
    /// Plays an attack path from row `step` (the attack hooks call it).
    void playRoute(const RouteTablePtr& table, int step = 0);
    /// The upgrade kind of the endless drop roll 0..100.
    static const std::string& upgradeForRoll(int roll);

    engine::Point currentPos;
    engine::Point startPos;
    double dropRate = 0.0;
    bool inSquadron = true;

    // RouteMover
    std::shared_ptr<engine::DisplayObject> routeNode() override { return shared_from_this(); }
    float routeObjectWidth() const override { return objectWidth; }
    float routeObjectHeight() const override { return objectHeight; }
    float routeKindWidth() const override { return kindWidth; }
    void routeShowLook(const std::string& look) override { showState(look); }
    void routeFire() override { fire(); }
    void routeStoreTween(const std::shared_ptr<engine::Tween>& t) override { tween = t; }
    void routeEnd(RouteNext::Kind end) override;
    void routeLeg(const std::string& /*leg*/) override {}

protected:
    /// The kind's width constant in design units (moves written k W in its route tables).
    float kindWidth = 0.f;
    /// The sound a kill of the kind plays once its explosion is under way; empty: none.
    std::string destroySound;
    /// Connects the end of the "explosion" look to `onDestroyAnimationComplete`.
    void connectExplosion(const std::shared_ptr<engine::DisplayObject>& explosion);

private:
    void stopEntries();
    void dropAt(engine::Point point);
};
