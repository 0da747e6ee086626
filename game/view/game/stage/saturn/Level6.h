#pragma once

#include "game/view/game/stage/AStage.h"

#include <memory>
#include <string>

namespace saturn {

class Boss;

/// Saturn level 6, the boss level: the boss alone in squadron 1 slides in, then crosses from
/// edge to edge in legs whose time falls with its damage state (`BossDamage`), each leg bringing
/// a dive or bursts of eleven shots. The hits it has taken and its damage state survive a lost
/// ship; forty hits kill it for 50 points and end the level with Saturn's end (the chest once,
/// Uranus revealed, Algol's arm the first time, Uranus).
class Level6 : public AStage {
public:
    static constexpr int KILL_POINTS = 50;
    static constexpr int SHOTS = 11;

    void preinitialize() override;
    void initialize() override;
    void start() override;
    void onReloadStageComplete() override;
    void stageComplete() override;
    void checkForRampage() override;
    void checkCollisions() override;
    void enemyKilled(const std::shared_ptr<AEnemy>& enemy, bool bonus = false) override;

    void start_boss();
    void start_boss_patrol();
    void boss_patrol_left();
    void boss_patrol_right();
    /// The dive: down 2100 units and back, each way in the damage state's dive time.
    void bossSpecialAction_1();
    /// The burst: eleven shots of the first member of squadron 1.
    void bossSpecialAction_2();

    std::shared_ptr<Boss> boss() const;
    int bossHitCount() const { return _bossHitCount; }
    const std::string& bossCurrentState() const { return _bossCurrentState; }
    /// A leg's time for `distance` pixels in the boss's damage state.
    double legTime(float distance) const;

private:
    /// The boss from its pool at (0, 0) of the container, centred across, at `y`; the entry
    /// 0.1 s later.
    void bringBoss(float y);
    void leg(float x, void (Level6::*next)());
    /// A call on the enemies scheduler tagged "burst" (the kill cancels those waiting).
    void laterBurst(double delay);
    int _bossHitCount = 0;
    std::string _bossCurrentState = "patrol-d0";
};

} // namespace saturn
