#pragma once

#include "game/view/game/stage/BezierEntryRow.h"

#include "engine/geom/Point.h"

#include <utility>

class AEnemy;
class SquadronLevel;

/// The bezier entry, an opening of the squadron-level engine: a squadron built off its slots
/// flies in member by member along curves drawn around each slot (the row: BezierEntryRow).
/// The engine builds the members at their start points and schedules `enter` on the stage
/// scheduler; `enter` is the level's `spawn_squadron_1` / `spawn_squadron_2`.
class BezierEntry {
public:
    /// Where a member of this slot is built (container frame, pixels).
    static engine::Point startPoint(const BezierEntryRow& row, engine::Point slot);
    /// The two control points of one member's curve, drawn around its slot (x then y of the
    /// first, then of the second).
    static std::pair<engine::Point, engine::Point> drawControls(const BezierEntryRow& row,
                                                                engine::Point slot);
    /// The entry operation: every member of the squadron's collection, from the last down to the
    /// first, shows "spawn" and sets off on its curve after index x step; its return point moves
    /// by the return shift; then the patrol starts on the enemies scheduler after its delay.
    static void enter(SquadronLevel& level, int squadron);
    /// Stops the member's entry curve (a member sent out on an attack while still flying in).
    static void leave(AEnemy& enemy);
};
