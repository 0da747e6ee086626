#pragma once

#include "game/view/game/bullet/PlanetEnemyBullet.h"

namespace earth {

/// The shot of the two Earth fighters: "warrior-bullet", 30 units high, falling two screen heights in SPEED x
/// 2 s.
class Bullet_Warrior : public PlanetEnemyBullet {
public:
    /// Seconds per screen height of the fall (a flight time, not a speed).
    inline static double SPEED = 2.8;
    Bullet_Warrior();
    double speed() const override { return SPEED; }
};

} // namespace earth
