/*
 * Brings a squadron in along polylines and then starts its patrol. For each group in the row,
 * enter picks the members whose id matches, gives each a path from pathOf with staggered timing,
 * and finally books startPatrol on the enemies scheduler.
 */
#include "game/view/game/stage/LineEntry.h"

#include "game/model/ModelLocator.h"
#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/stage/ListSnapshot.h"
#include "game/view/game/stage/SquadronLevel.h"

#include "engine/animation/Juggler.h"

#include <string>

namespace {

float units(double v) {
    return static_cast<float>(ModelLocator::scaleValue(v));
}

} // namespace

std::vector<engine::Point> LineEntry::pathOf(const LineGroup& group, const AEnemy& member) {
    const float W = static_cast<float>(ModelLocator::landscapeWidth);
    const float H = static_cast<float>(ModelLocator::landscapeHeight);
    const float w = member.objectWidth, h = member.objectHeight;
    std::vector<engine::Point> path;
    path.reserve(group.points.size() + 1);
    // Each coordinate adds a screen share, a member-size share and scaled units: with W 800, xW
    // 0.5, w 100, xw -0.5 and xu 0, x is 400 - 50 = 350, which centres the member if its origin is
    // its left edge.
    for (const LinePoint& p : group.points)
        path.push_back({W * p.xW + w * p.xw + units(p.xu), H * p.yH + h * p.yh + units(p.yu)});
    path.push_back(member.startPos);
    return path;
}

void LineEntry::enter(SquadronLevel& level, int squadron) {
    const SquadronSpec* squad = level.specOf(squadron);
    if (!squad || !squad->lines)
        return;
    const LineEntryRow& row = *squad->lines;
    const ListSnapshot members(level.walkRoom(), level.squadronList(squadron));
    for (const LineGroup& group : row.groups) {
        const std::string id = std::to_string(group.group);
        // k counts matching members and restarts for each group, so the groups set off side by
        // side.
        int k = 0;
        for (auto it = members.rbegin(); it != members.rend(); ++it) {
            AEnemy& member = **it;
            if (member.id != id)
                continue;
            // With the default row the third member (k = 2) waits 1.6 s and flies 2.8 s.
            member.spawnThroughPoints(pathOf(group, member), row.durationBase + row.durationStep * k,
                                      row.delayStep * k);
            member.showState(row.look);
            ++k;
        }
    }
    std::weak_ptr<AStage> weak = std::static_pointer_cast<AStage>(level.shared_from_this());
    // patrolDelay counts from this call, not from the last member's arrival.
    AStage::ENEMIES_JUGGLER->delayCall(
        [weak, squadron] {
            if (auto self = std::static_pointer_cast<SquadronLevel>(weak.lock()))
                self->startPatrol(squadron);
        },
        row.patrolDelay, level.container(squadron), "route");
}
