#pragma once

#include "game/view/game/stage/LineEntryRow.h"

#include "engine/geom/Point.h"

#include <vector>

class AEnemy;
class SquadronLevel;

/// The line-path entry, an opening of the squadron-level engine: the members of each entry
/// group fly a polyline into their slots (the row: LineEntryRow). The engine schedules `enter`
/// on the stage scheduler after the squadron's opening delay; it is the level's
/// `spawn_squadron_1`.
class LineEntry {
public:
    /// The group's polyline for `member`, ending at its slot (container frame, pixels).
    static std::vector<engine::Point> pathOf(const LineGroup& group, const AEnemy& member);
    /// Sends every member on its group's path, group by group, then schedules the first leg.
    static void enter(SquadronLevel& level, int squadron);
};
