#pragma once

#include "game/view/game/stage/AStage.h"

#include <memory>
#include <string>

namespace engine {
class DisplayObject;
class Tween;
} // namespace engine

namespace saturn {

class Boss;

/// Saturn level 6, the boss level: the boss alone in squadron 1 slides in, then crosses from
/// edge to edge in legs whose time falls with its damage state (`BossDamage`), each leg bringing
/// a dive or bursts of eleven shots. At each damage step it throws off two leg pieces. The hits
/// it has taken and its damage state survive a lost ship; forty hits kill it for 50 points and
/// end the level with Saturn's end (the chest once, Uranus revealed, Algol's arm the first time,
/// Uranus).
class Level6 : public AStage {
public:
    static constexpr int KILL_POINTS = 50;
    static constexpr int SHOTS = 11;
    /// The leg pieces, in design units and seconds: their height, their start offsets from the
    /// boss's middle, how far they fly and for how long.
    static constexpr float LEG_HEIGHT = 250.f;
    static constexpr float LEG_1_DX = 100.f, LEG_2_DX = -220.f, LEG_DY = -50.f;
    static constexpr float LEG_THROW_X_MIN = 200.f, LEG_THROW_X_MAX = 300.f;
    static constexpr float LEG_THROW_Y_MIN = 100.f, LEG_THROW_Y_MAX = 200.f;
    static constexpr float LEG_SPIN_MAX = 360.f; ///< radians: a thrown piece spins wildly
    static constexpr double LEG_1_TIME = 0.6, LEG_2_TIME = 0.5;
    /// The first patrol leg, from the middle to the right edge.
    static constexpr double FIRST_LEG_TIME = 3.0;

    void preinitialize() override;
    void initialize() override;
    void start() override;
    void onReloadStageComplete() override;
    void stageComplete() override;
    void checkForRampage() override;
    void checkCollisions() override;
    void enemyKilled(const std::shared_ptr<AEnemy>& enemy, bool bonus = false) override;
    /// The base release, then the two leg pieces (they hold Saturn's art).
    void garbage() override;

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
    /// A leg's time for `distance` pixels in the boss's damage state (0 for an empty container).
    double legTime(float distance) const;
    /// The time of the leg under way (or of the last one).
    double lastLegTime() const { return _lastLegTime; }
    /// The leg pieces "boss-leg-big-1" and "boss-leg-big-2" (null before `initialize` and after
    /// the release).
    const std::shared_ptr<engine::DisplayObject>& leg1() const { return _leg1; }
    const std::shared_ptr<engine::DisplayObject>& leg2() const { return _leg2; }

private:
    /// The boss from its pool at (0, 0) of the container, centred across, at `y`; the entry
    /// 0.1 s later.
    void bringBoss(float y);
    void leg(float x, void (Level6::*next)());
    /// A call on the enemies scheduler tagged "burst" (the kill cancels those waiting).
    void laterBurst(double delay);
    /// Both leg pieces from the boss's middle onto the top layer: leg 1 flies up and right, leg 2
    /// down and left, each spinning, then they turn invisible where they landed.
    void throwLegs();
    /// One leg's flight by (dx, dy) pixels to `rotation` radians in `time` seconds.
    void throwLeg(const std::shared_ptr<engine::DisplayObject>& leg,
                  const std::shared_ptr<engine::Tween>& flight, double time, float dx, float dy,
                  float rotation);

    int _bossHitCount = 0;
    std::string _bossCurrentState = "patrol-d0";
    double _lastLegTime = FIRST_LEG_TIME;
    std::shared_ptr<engine::DisplayObject> _leg1, _leg2;
    /// The legs' flights, made with the legs and reused at every damage step.
    std::shared_ptr<engine::Tween> _leg1Flight, _leg2Flight;
};

} // namespace saturn
