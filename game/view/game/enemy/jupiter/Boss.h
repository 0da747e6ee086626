#pragma once

#include "game/view/game/enemy/PlanetEnemy.h"

#include <memory>
#include <string>

namespace engine {
class MovieClip;
}

namespace jupiter {

/// The Jupiter boss: one wide picture 600 units across that takes 20 hits (a hit flash on each
/// it survives), fires volleys of seven Jupiter bullets when its level says so, and on its death
/// drops three crystals and nine coins, unlocks its achievement and cries. It does not move by
/// itself: its level flies it in a squadron container.
///
/// The level queues its volleys through `queueVolley`; parking and the kill drop the queued ones,
/// and a parked boss fires nothing. `nextDescentY` keeps the level's step down above the ship.
class Boss : public PlanetEnemy {
public:
    static constexpr int WIDTH = 600;
    static constexpr double DROP_RATE = 0.1;
    static constexpr int HITS = 20;
    static constexpr float EXPLOSION_HEIGHT = 300.f;
    static constexpr float FLASH_HEIGHT = 230.f;
    static constexpr float BOX_TOP = 30.f;
    /// Design units kept free between the boss's lowest bottom edge and the ship's line.
    static constexpr float FLOOR_GAP = 100.f;
    static constexpr const char* ACHIEVEMENT = "ACHIEVEMENT_BOSS_JUPITER";
    /// The tag of the queued volleys on the enemies scheduler.
    inline static const std::string VOLLEY_TAG = "boss-volley";

    Boss();

    /// One hit: at the 20th the kill goes to the level's `enemyKilled`; below it the boss is
    /// hittable again at once and flashes.
    void onHit() override;
    /// One volley of seven bullets from half the look's height; nothing while parked.
    void fire() override;
    /// The base kill, the queued volleys dropped, the achievement, three crystals and nine coins.
    void destroy() override;
    /// The base parking with the hit count back to 0 and the queued volleys dropped.
    void freeze() override;

    /// Queues one volley `delay` seconds from now on the enemies scheduler.
    void queueVolley(double delay);
    /// Drops every queued volley.
    void cancelVolleys();
    /// Queued volleys not yet fired.
    bool hasQueuedVolleys() const;

    /// The lowest y (in the frame the boss's container stands in, the screen's) its top may
    /// reach: the ship's line less the boss's height and `FLOOR_GAP`.
    float descentFloor() const;
    /// Where a step down from `y` ends: one boss height lower, but never below the floor and never
    /// higher than `y`.
    float nextDescentY(float y) const;

private:
    void showHitFlash();
    std::shared_ptr<engine::MovieClip> _flash;
};

} // namespace jupiter
