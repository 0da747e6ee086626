#pragma once

#include "game/view/game/stage/StreamLevel.h"

/// The endless stage: a stream level on Uranus's art whose phases (EndlessLevelRows::endless1)
/// send phoenix-path warriors and two kinds of rock ever more densely until the last life is
/// lost, on every tick, also while the ship explodes. Its kills drop upgrade pickups and never
/// count towards completion; only the kills the stage base counts itself can complete it.
class Endless_1 : public StreamLevel {
public:
    Endless_1();
};
