/*
 * Lets a route table drive a whole squadron by answering the route player's calls with the stage's
 * fields for that squadron number. play() builds the route, leaves it with the stage and starts
 * the player on it. The route holds the stage only weakly, so the two do not keep each other
 * alive, and a callback that needs the stage locks it first and does nothing once it is gone.
 */
#include "game/view/game/stage/SquadronRoute.h"

#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/stage/AStage.h"
#include "game/view/game/stage/RoutePlayer.h"

#include <algorithm>

SquadronRoute::SquadronRoute(std::weak_ptr<AStage> stage, int squadron, float memberWidth, float memberHeight)
    : _stage(std::move(stage)), _squadron(squadron), _w(memberWidth), _h(memberHeight) {}

void SquadronRoute::play(const std::shared_ptr<AStage>& stage, int squadron, const RouteTablePtr& table,
                         int step) {
    if (!stage)
        return;
    const auto& members = stage->squadronList(squadron);
    // The first member's size stands for the whole squadron; an empty squadron plays with 0 by 0.
    const float w = members.empty() ? 0.f : members.front()->objectWidth;
    const float h = members.empty() ? 0.f : members.front()->objectHeight;
    auto route = std::make_shared<SquadronRoute>(stage, squadron, w, h);
    // The stage keeps the squadron's chain; a new chain replaces the old one.
    stage->squadronChains[static_cast<std::size_t>(std::clamp(squadron, 1, 3) - 1)] = route;
    RoutePlayer::play(route, table, step);
}

std::shared_ptr<engine::DisplayObject> SquadronRoute::routeNode() {
    auto stage = _stage.lock();
    if (!stage)
        return nullptr;
    // Numbers other than 2 and 3 fall to squadron 1, as they do for the look and the tween.
    return _squadron == 2   ? stage->squadron_2_container
           : _squadron == 3 ? stage->squadron_3_container
                            : stage->squadron_1_container;
}

void SquadronRoute::routeShowLook(const std::string& look) {
    auto stage = _stage.lock();
    if (!stage)
        return;
    (_squadron == 2   ? stage->current_squadron_2_state
     : _squadron == 3 ? stage->current_squadron_3_state
                      : stage->current_squadron_1_state) = look;
    auto members = stage->squadronList(_squadron); // a look may fire; walk a copy
    for (const auto& member : members) {
        // Members out of formation keep their own look, though the squadron's current look has
        // already changed.
        if (member->inSquadron)
            member->showState(look);
    }
}

void SquadronRoute::routeStoreTween(const std::shared_ptr<engine::Tween>& tween) {
    if (auto stage = _stage.lock())
        (_squadron == 2   ? stage->tween_squadron_2
         : _squadron == 3 ? stage->tween_squadron_3
                          : stage->tween_squadron_1) = tween;
}

void SquadronRoute::routeEnd(RouteNext::Kind /*end*/) {}

void SquadronRoute::routeLeg(const std::string& leg) {
    if (auto stage = _stage.lock())
        stage->runSquadronLeg(_squadron, leg);
}
