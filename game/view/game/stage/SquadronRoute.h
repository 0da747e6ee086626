#pragma once

#include "game/view/game/stage/RouteMover.h"
#include "game/view/game/stage/RouteStep.h"

#include <memory>

class AStage;

/// A squadron chain: a route table played on a squadron's formation container. Each step's look
/// goes to every member in formation and becomes the squadron's current look; the tween is kept
/// in the stage's tween field of that squadron; leg steps run the level's patrol legs.
class SquadronRoute : public RouteMover, public std::enable_shared_from_this<SquadronRoute> {
public:
    SquadronRoute(std::weak_ptr<AStage> stage, int squadron, float memberWidth, float memberHeight);

    /// Starts `table` at row `step` on the squadron's container.
    static void play(const std::shared_ptr<AStage>& stage, int squadron, const RouteTablePtr& table,
                     int step = 0);

    std::shared_ptr<engine::DisplayObject> routeNode() override;
    float routeObjectWidth() const override { return _w; }
    float routeObjectHeight() const override { return _h; }
    float routeKindWidth() const override { return 0.f; }
    void routeShowLook(const std::string& look) override;
    void routeFire() override {}
    void routeStoreTween(const std::shared_ptr<engine::Tween>& tween) override;
    void routeEnd(RouteNext::Kind end) override;
    void routeLeg(const std::string& leg) override;

private:
    std::weak_ptr<AStage> _stage;
    int _squadron;
    float _w, _h;
};
