#pragma once

#include "game/view/game/PoolObject.h"

namespace mars {

/// The Mars enemy bullet, fired by both Mars warriors: "warrior-bullet" 30 units high, falling
/// two screen heights in SPEED x 2 s on the bullets scheduler, then parked. Not a player bullet
/// (`ABullet`), which is how the collision passes tell it from the player's shots; it has no hit
/// box of its own (levels test its whole bounds).
class Bullet_Warrior : public PoolObject {
public:
    /// Seconds per screen height of the fall (a flight time, not a speed).
    inline static double SPEED = 2.8;
    /// The look's height in design units.
    static constexpr float HEIGHT = 30.f;

    Bullet_Warrior();

    /// Starts the flight from the unfreeze point. A bullet handed out again while it still flies
    /// drops its old flight and its old place in the bullet collection: one new flight.
    void unfreeze() override;
    /// Parks the bullet and takes it out of the running level's bullet collection.
    void freeze() override;
};

} // namespace mars
