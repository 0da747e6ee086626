#pragma once

#include "game/view/game/stage/SquadronLevel.h"

#include <memory>

namespace jupiter {

class Boss;

/// Jupiter level 6, the boss level: the boss holds squadron 1 alone and flies its own route
/// (entry from a random side, a crossing, sweeps from edge to edge with volleys, a step down
/// after each leftward sweep, never below its floor above the ship); an escort of seven second
/// phoenixes is squadron 2 of the squadron-level engine (its row: JupiterLevelRows::level6).
/// Twenty hits kill the boss for 1000 points and end the level; the end is Jupiter's (the chest
/// once, Saturn revealed, Behemoth's wing the first time, Saturn).
class Level6 : public SquadronLevel {
public:
    static constexpr int BOSS_POINTS = 1000;

    Level6();

    void initialize() override;
    void start() override;
    void onReloadStageComplete() override;
    void enemyKilled(const std::shared_ptr<AEnemy>& enemy, bool bonus = false) override;

    /// The boss route: entry, crossing, right leg, left leg, step down.
    void start_boss();
    void start_boss_patrol();
    void boss_patrol_right();
    void boss_patrol_left();
    void boss_down();

    std::shared_ptr<Boss> boss() const;
    /// A leg's time for `distance` pixels: 1.5 s per boss width, rounded to whole widths (halves up).
    double legTime(float distance) const;

protected:
    bool testOwnTargets(PoolObject& bullet, const engine::Rect& bounds) override;

private:
    /// The boss from its pool at (0, 0) of squadron 1's container, above the screen on a side
    /// drawn, its entry 0.1 s later.
    void bringBoss();
    /// A tween of squadron 1's container to (x, y) in `time` with `volleys` volleys queued in
    /// [0, `window`), then `next`.
    void bossMove(float x, float y, double time, int volleys, double window, void (Level6::*next)());
};

} // namespace jupiter
