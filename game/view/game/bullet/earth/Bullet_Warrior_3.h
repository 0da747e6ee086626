#pragma once

#include "game/view/game/bullet/PlanetEnemyBullet.h"

namespace earth {

/// The shot of the Earth winged enemy: "warrior-3-bullet", 50 units high, falling two screen heights in SPEED
/// x 2 s.
class Bullet_Warrior_3 : public PlanetEnemyBullet {
public:
    /// Seconds per screen height of the fall (a flight time, not a speed).
    inline static double SPEED = 2;
    Bullet_Warrior_3();
    double speed() const override { return SPEED; }
};

} // namespace earth
