#pragma once

#include "game/view/game/bullet/PlanetEnemyBullet.h"

namespace uranus {

/// A Uranus enemy bullet, fired by the third diver: "bullet-phoenix2" 30 units high, falling two screen
/// heights in SPEED x 2 s on the bullets scheduler, then parked. A bullet handed out again in
/// flight starts one new flight and stands once in the bullet collection.
class Bullet_Warrior_2 : public PlanetEnemyBullet {
public:
    /// Seconds per screen height of the fall (a flight time, not a speed), set by every construction.
    inline static double SPEED = 2.4;
    /// The look's height in design units.
    static constexpr float HEIGHT = 30.f;

    Bullet_Warrior_2();
    double speed() const override { return SPEED; }
};

} // namespace uranus
