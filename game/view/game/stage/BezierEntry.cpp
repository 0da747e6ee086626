/*
 * Flies a squadron from its off-slot start points onto its slots and then hands it over to the
 * patrol. Two randomly drawn control points bend each member's curve, and the curve's last point
 * is the slot itself. The patrol call holds the level weakly, so it does nothing once the level is
 * gone.
 */
#include "game/view/game/stage/BezierEntry.h"

#include "game/model/ModelLocator.h"
#include "game/view/game/enemy/AEnemy.h"
#include "game/view/game/stage/ListSnapshot.h"
#include "game/view/game/stage/SquadronLevel.h"

#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/tweening/TweenEngine.h"
#include "platform/Random.h"

#include <array>

namespace {

float units(double v) {
    return static_cast<float>(ModelLocator::scaleValue(v));
}

/// sign x integer(max) design units, in pixels.
float drawOffset(int min, int max, int sign) {
    // An axis with no range adds nothing and takes no random draw. With min 0, max 100 and sign
    // -1, the offset runs from 0 down to -99 units.
    if (max <= 0 || max <= min)
        return 0.f;
    return static_cast<float>(sign) * units(platform::Random::game().intRange(min, max - 1));
}

} // namespace

engine::Point BezierEntry::startPoint(const BezierEntryRow& row, engine::Point slot) {
    return {slot.x + units(row.startOffsetX), slot.y + units(row.startOffsetY)};
}

std::pair<engine::Point, engine::Point> BezierEntry::drawControls(const BezierEntryRow& row,
                                                                  engine::Point slot) {
    engine::Point c1 = slot, c2 = slot;
    c1.x += drawOffset(row.control1.xMin, row.control1.xMax, row.control1.xSign);
    c1.y += drawOffset(row.control1.yMin, row.control1.yMax, row.control1.ySign);
    c2.x += drawOffset(row.control2.xMin, row.control2.xMax, row.control2.xSign);
    c2.y += drawOffset(row.control2.yMin, row.control2.yMax, row.control2.ySign);
    return {c1, c2};
}

void BezierEntry::enter(SquadronLevel& level, int squadron) {
    const SquadronSpec* squad = level.specOf(squadron);
    if (!squad || !squad->bezier)
        return;
    const BezierEntryRow& row = *squad->bezier;
    const ListSnapshot members(level.walkRoom(), level.squadronList(squadron));
    // The delay follows the member's index, not the order of this walk: with four members and a
    // step of 0.5, the walk hands out 1.5, 1.0, 0.5 and 0 seconds, so member 0 leaves first.
    for (std::size_t i = members.size(); i-- > 0;) {
        AEnemy& member = *members[i];
        const engine::Point slot = member.startPos;
        const auto [c1, c2] = drawControls(row, slot);
        member.showState("spawn");
        member.spawn(row.duration, static_cast<double>(i) * row.delayStep, row.curviness, row.timeResolution,
                     std::array<engine::Point, 3>{c1, c2, slot});
        // The shift is added to the current return point, while startPos keeps the slot that the
        // curve ends on.
        member.unfreezePoint = {member.unfreezePoint.x + units(row.returnShiftX),
                                member.unfreezePoint.y + units(row.returnShiftY)};
    }
    level.takeEntryBorders(squadron);
    std::weak_ptr<AStage> weak = std::static_pointer_cast<AStage>(level.shared_from_this());
    AStage::ENEMIES_JUGGLER->delayCall(
        [weak, squadron] {
            if (auto self = std::static_pointer_cast<SquadronLevel>(weak.lock()))
                self->startPatrol(squadron);
        },
        row.patrolDelay, level.container(squadron), "route");
}

void BezierEntry::leave(AEnemy& enemy) {
    if (auto* e = engine::Engine::current())
        e->tweens().killTweensOf(&enemy);
}
