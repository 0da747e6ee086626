#pragma once

#include "game/view/game/bullet/PlanetEnemyBullet.h"

namespace neptune {

/// The Neptune enemy bullet, fired by all four Neptune warriors: "bullet-warrior" 40 units high,
/// falling two screen heights in SPEED x 2 s on the bullets scheduler, then parked. A bullet
/// handed out again in flight starts one new flight and stands once in the bullet collection.
class Bullet_Warrior : public PlanetEnemyBullet {
public:
    /// Seconds per screen height of the fall (a flight time, not a speed), set by every construction.
    inline static double SPEED = 2.8;
    /// The look's height in design units.
    static constexpr float HEIGHT = 40.f;

    Bullet_Warrior();
    double speed() const override { return SPEED; }
};

} // namespace neptune
